#!/usr/bin/env python3
"""Writes the examination catalogue of a new installation from the table below:
Author/organ.ini (Russian, cp1251), Author/engorgan.ini (English, cp1252), the English
station's language_layout/Eng/Author/organ.ini (cp1252), the same
sections in Lang/Form_Main.Rus and Lang/Form_Main.Eng (the catalogue's source when a work
folder has none), and one organ program Organ/OrganAuto<EE>_<PP>.ini for every pair the
catalogue gives an icon, plus Organ/OrganAutoOther.ini for anything else.

Run it from anywhere after changing the table; the files it writes are committed. The
exposure values are starting points for an adult of normal build on a digital detector;
a clinic tunes them at its own station (the program never overwrites edited copies).
mAs values are in tenths of a mAs, as the station counts them with [mAs_Ind] DivBy10 on.
"""
import os
import re

APP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PROJECTIONS = [
    # number, Russian, English
    (1, "Прямая", "Frontal"),
    (2, "Боковая", "Lateral"),
    (3, "Косая правая", "Right oblique"),
    (4, "Косая левая", "Left oblique"),
    (5, "Аксиальная", "Axial"),
    (6, "Сгибание", "Flexion"),
    (7, "Разгибание", "Extension"),
    (8, "Прицельная", "Spot view"),
    (9, "Специальная", "Special view"),
]
PROJECTION_LETTER = {1: "F", 2: "L", 3: "O", 4: "Q", 5: "A", 6: "B", 7: "E", 8: "S", 9: "X"}

# Stands: WWR wall stand with grid, WOR wall stand without grid, BWR table bucky with
# grid, BOR table without grid. AEC chambers: L, C, R or N (none).
# Each projection: (number, kV, mAs in tenths, focus, AEC, stand, field width cm,
# field height cm, focus-film distance cm).
EXAMS = [
    (1, "Органы грудной клетки", "Chest", "CH",
     [(1, 125, 25, "L", "LR", "WWR", 40, 40, 180), (2, 125, 80, "L", "C", "WWR", 35, 40, 180),
      (3, 125, 50, "L", "C", "WWR", 35, 40, 180), (4, 125, 50, "L", "C", "WWR", 35, 40, 180)]),
    (2, "Череп", "Skull", "SK",
     [(1, 77, 250, "L", "C", "BWR", 24, 30, 115), (2, 73, 200, "L", "C", "BWR", 30, 24, 115),
      (5, 81, 320, "L", "C", "BWR", 24, 30, 115)]),
    (3, "Придаточные пазухи носа", "Paranasal sinuses", "SI",
     [(1, 77, 200, "S", "C", "WWR", 18, 24, 100), (2, 70, 160, "S", "C", "WWR", 24, 18, 100)]),
    (4, "Шейный отдел позвоночника", "Cervical spine", "CS",
     [(1, 73, 160, "S", "N", "BWR", 18, 24, 115), (2, 77, 200, "S", "N", "WWR", 18, 24, 150),
      (3, 73, 200, "S", "N", "WWR", 18, 24, 150), (4, 73, 200, "S", "N", "WWR", 18, 24, 150),
      (6, 77, 200, "S", "N", "WWR", 18, 24, 150), (7, 77, 200, "S", "N", "WWR", 18, 24, 150)]),
    (5, "Грудной отдел позвоночника", "Thoracic spine", "TS",
     [(1, 77, 320, "L", "C", "BWR", 15, 40, 115), (2, 81, 500, "L", "C", "BWR", 15, 40, 115)]),
    (6, "Поясничный отдел позвоночника", "Lumbar spine", "LS",
     [(1, 81, 400, "L", "C", "BWR", 18, 40, 115), (2, 90, 800, "L", "C", "BWR", 18, 40, 115),
      (3, 85, 630, "L", "C", "BWR", 18, 40, 115), (4, 85, 630, "L", "C", "BWR", 18, 40, 115),
      (6, 90, 800, "L", "C", "BWR", 18, 40, 115), (7, 90, 800, "L", "C", "BWR", 18, 40, 115)]),
    (7, "Крестец и копчик", "Sacrum and coccyx", "SC",
     [(1, 81, 400, "L", "C", "BWR", 18, 24, 115), (2, 90, 800, "L", "C", "BWR", 18, 24, 115)]),
    (8, "Кости таза", "Pelvis", "PE",
     [(1, 77, 320, "L", "LR", "BWR", 43, 35, 115)]),
    (9, "Тазобедренный сустав", "Hip joint", "HI",
     [(1, 77, 250, "L", "C", "BWR", 24, 30, 115), (5, 81, 320, "L", "N", "BWR", 24, 30, 115)]),
    (10, "Бедренная кость", "Femur", "FE",
     [(1, 70, 160, "L", "C", "BWR", 18, 43, 115), (2, 70, 160, "L", "C", "BWR", 18, 43, 115)]),
    (11, "Коленный сустав", "Knee joint", "KN",
     [(1, 63, 63, "S", "N", "BOR", 18, 24, 115), (2, 60, 50, "S", "N", "BOR", 24, 18, 115),
      (5, 60, 50, "S", "N", "BOR", 18, 18, 115)]),
    (12, "Кости голени", "Lower leg", "LL",
     [(1, 60, 50, "S", "N", "BOR", 18, 43, 115), (2, 60, 50, "S", "N", "BOR", 18, 43, 115)]),
    (13, "Голеностопный сустав", "Ankle joint", "AN",
     [(1, 57, 40, "S", "N", "BOR", 18, 24, 115), (2, 55, 40, "S", "N", "BOR", 24, 18, 115),
      (3, 57, 40, "S", "N", "BOR", 18, 24, 115)]),
    (14, "Стопа", "Foot", "FO",
     [(1, 52, 32, "S", "N", "BOR", 18, 24, 115), (2, 55, 40, "S", "N", "BOR", 24, 30, 115),
      (3, 52, 32, "S", "N", "BOR", 18, 24, 115)]),
    (15, "Пяточная кость", "Calcaneus", "CA",
     [(2, 55, 40, "S", "N", "BOR", 18, 18, 115), (5, 63, 63, "S", "N", "BOR", 18, 18, 115)]),
    (16, "Плечевой сустав", "Shoulder joint", "SH",
     [(1, 70, 125, "L", "C", "WWR", 24, 30, 115), (5, 66, 100, "S", "N", "BOR", 24, 18, 115)]),
    (17, "Ключица", "Clavicle", "CL",
     [(1, 66, 100, "L", "C", "WWR", 30, 18, 115), (5, 70, 125, "L", "C", "WWR", 30, 18, 115)]),
    (18, "Плечевая кость", "Humerus", "HU",
     [(1, 63, 80, "S", "N", "BOR", 18, 40, 115), (2, 63, 80, "S", "N", "BOR", 18, 40, 115)]),
    (19, "Локтевой сустав", "Elbow joint", "EL",
     [(1, 55, 32, "S", "N", "BOR", 18, 24, 115), (2, 55, 32, "S", "N", "BOR", 18, 24, 115)]),
    (20, "Кости предплечья", "Forearm", "FA",
     [(1, 55, 32, "S", "N", "BOR", 18, 35, 115), (2, 55, 32, "S", "N", "BOR", 18, 35, 115)]),
    (21, "Лучезапястный сустав", "Wrist joint", "WR",
     [(1, 52, 25, "S", "N", "BOR", 18, 24, 115), (2, 55, 25, "S", "N", "BOR", 18, 24, 115),
      (3, 52, 25, "S", "N", "BOR", 18, 24, 115)]),
    (22, "Кисть", "Hand", "HA",
     [(1, 50, 20, "S", "N", "BOR", 24, 30, 115), (2, 55, 25, "S", "N", "BOR", 24, 30, 115),
      (3, 50, 20, "S", "N", "BOR", 24, 30, 115)]),
    (23, "Пальцы кисти", "Fingers", "FI",
     [(1, 48, 16, "S", "N", "BOR", 18, 24, 115), (2, 48, 16, "S", "N", "BOR", 18, 24, 115)]),
    (24, "Пальцы стопы", "Toes", "TO",
     [(1, 50, 20, "S", "N", "BOR", 18, 24, 115), (3, 50, 20, "S", "N", "BOR", 18, 24, 115)]),
    (25, "Рёбра", "Ribs", "RI",
     [(1, 73, 200, "L", "C", "WWR", 35, 43, 115), (3, 77, 250, "L", "C", "BWR", 35, 43, 115),
      (4, 77, 250, "L", "C", "BWR", 35, 43, 115)]),
    (26, "Грудина", "Sternum", "ST",
     [(2, 81, 320, "L", "C", "WWR", 18, 30, 150), (3, 70, 200, "L", "C", "BWR", 18, 30, 115)]),
    (27, "Лопатка", "Scapula", "SA",
     [(1, 73, 160, "L", "C", "BWR", 24, 30, 115), (2, 77, 200, "L", "C", "BWR", 24, 30, 115)]),
    (28, "Брюшная полость обзорная", "Abdomen plain", "AB",
     [(1, 77, 320, "L", "LR", "WWR", 35, 43, 115), (2, 85, 500, "L", "C", "WWR", 43, 35, 115)]),
    (29, "Нижняя челюсть", "Mandible", "MA",
     [(1, 70, 160, "S", "C", "BWR", 24, 18, 100), (3, 66, 125, "S", "N", "BWR", 24, 18, 100)]),
    (30, "Кости носа", "Nasal bones", "NA",
     [(2, 55, 50, "S", "N", "BOR", 13, 18, 100)]),
]


def two(n):
    return "%02d" % n


def ini_text(sections):
    """[(section, [(key, value)])] as ini text with CR LF line ends."""
    out = []
    for name, keys in sections:
        out.append("[%s]" % name)
        out.extend("%s=%s" % kv for kv in keys)
    return "\r\n".join(out) + "\r\n"


def icon(code, p):
    return code + PROJECTION_LETTER[p]


def catalogue_sections(english, with_flags):
    exams = [("NumExam", str(len(EXAMS)))]
    exams += [("ExamCaption" + two(n), eng if english else rus) for n, rus, eng, _, _ in EXAMS]
    projections = [("NumProjection", str(len(PROJECTIONS)))]
    projections += [("ProjectionCaption" + two(n), eng if english else rus) for n, rus, eng in PROJECTIONS]
    icons = []
    for n, _, _, code, views in EXAMS:
        # The icon of projection 01 stands for every projection without a key of its own.
        numbers = sorted(set([1] + [v[0] for v in views]))
        icons += [("ExamProjectionIcon%s_%s" % (two(n), two(p)), icon(code, p)) for p in numbers]
    sections = [("Examinations", exams), ("Projection", projections), ("IconEP", icons)]
    if with_flags:
        sections.append(("Examinations_On", [("ExamCaption" + two(n), "1") for n, *_ in EXAMS]))
    return sections


def write(path, text, codepage):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode(codepage))


def replace_sections(path, codepage, sections):
    """Puts `sections` into the language file, replacing sections of the same names."""
    with open(path, "rb") as f:
        text = f.read().decode(codepage)
    names = {s[0].lower() for s in sections}
    kept, skipping = [], False
    for line in re.split(r"\r?\n", text):
        m = re.match(r"^\[(.*)\]\s*$", line)
        if m:
            skipping = m.group(1).lower() in names
        if not skipping and line != "":
            kept.append(line)
    write(path, "\r\n".join(kept) + "\r\n" + ini_text(sections), codepage)


def scaled(mas, factor):
    return max(10, int(round(mas * factor)))


def organ_program(exam_name, view_name, kv, mas, focus, aec, stand, width, height, ffa):
    # A tube current of 400 mA on the large focus and 200 mA on the small one gives the
    # time; time_ideal counts tenths of a millisecond.
    ma = 400 if focus == "L" else 200
    def time_of(m):
        return max(10, min(10000, int(round(m / 10.0 * 1000.0 / ma * 10.0))))
    small, large = scaled(mas, 0.63), scaled(mas, 1.6)
    fourier = [("Type", "1"), ("PointNum", "21")]
    for n in range(21):
        f = {0: 0, 1: 1, 2: 15, 15: 10000, 16: 10001}.get(n, n * 700)
        fourier += [("Point%sf" % two(n), str(f)), ("Point%sg" % two(n), "100" if n <= 15 else "0")]
    return ini_text([
        ("MAIN", [("OrganName", exam_name), ("ProjectionName", view_name)]),
        ("Preprocessing", [
            ("OffShad", "0"), ("TypeDistortion", "1"), ("OffDistortion", "0"), ("FreqDistortion", "100"),
            ("ChangeFild", "0"), ("SourceLeftFild", "0"), ("SourceTopFild", "0"),
            ("SourceWidthFild", "370"), ("SourceHeightFild", "370"), ("Binning", "1"),
            ("ReadFrequency", "4"), ("Resolution", "5400"), ("TreshDeArt", "100"), ("CalcHistMode", "0"),
            ("Square", "45"), ("HistTreshold", "1000"), ("TreshDivAuto", "25"), ("RatioAuto", "5"),
            ("HistEmission", "20"), ("ModeFilt", "00"), ("KoeffDiv", "1"), ("KoeffMult", "1"),
            ("UseWaveLet", "0"), ("WaveLetMultiplier", "10"), ("AnkleFill", "10")]),
        ("View", [("GammaDefault", "100"), ("NegativDefault", "1"),
                  ("HFDefault", "1" if focus == "S" else "0"), ("RotateDefault", "0"), ("ModeZoom", "0")]),
        ("FiltrPreproc_AAB", [("Left", "10"), ("Top", "10"), ("Width", "32"), ("Height", "32"),
                              ("DiffScale", "100"), ("Slope", "10")]),
        ("FiltrPreproc_Fourie", fourier),
        ("FiltrView_Convolution", [("Apert", "6"), ("KoefS", "100"), ("KoefHF", "100"), ("Shift", "0")]),
        ("Generator", [
            ("kV", str(kv)), ("kV_small", str(max(40, kv - 5))), ("kV_large", str(min(150, kv + 6))),
            ("mAs", str(mas)), ("mAs_small", str(small)), ("mAs_large", str(large)),
            ("mAs_ideal", str(mas)), ("mAs_ideal_small", str(small)), ("mAs_ideal_large", str(large)),
            ("time_ideal", str(time_of(mas))), ("time_ideal_small", str(time_of(small))),
            ("time_ideal_large", str(time_of(large))),
            ("Focus", focus), ("AEC", aec), ("OSTechnik", stand),
            ("Density", "0"), ("Density_small", "-1"), ("Density_large", "1"),
            ("LongTime", "0"), ("OrganButton", "0"),
            ("DoseKoeff_m10_00", "10"), ("DoseKoeff_m10_03", "10"), ("DoseKoeff_m10_08", "10"),
            ("DoseKoeff_m10_13", "10"), ("DoseKoeff_m10_19", "10"), ("DoseKoeff_m10_small", "10"),
            ("DoseKoeff_m10_norm", "10"), ("DoseKoeff_m10_large", "10")]),
        ("Collimator", [("Width", str(width)), ("Heigth", str(height)), ("FFA", str(ffa)),
                        ("Filter", "0"), ("Filter12", "1")]),
        ("Demo", [("PathDemoFile", "")]),
    ])


def main():
    write(os.path.join(APP, "Author", "organ.ini"), ini_text(catalogue_sections(False, True)), "cp1251")
    write(os.path.join(APP, "Author", "engorgan.ini"), ini_text(catalogue_sections(True, False)), "cp1252")
    write(os.path.join(APP, "language_layout", "Eng", "Author", "organ.ini"),
          ini_text(catalogue_sections(True, True)), "cp1252")
    replace_sections(os.path.join(APP, "Lang", "Form_Main.Rus"), "cp1251", catalogue_sections(False, True))
    replace_sections(os.path.join(APP, "Lang", "Form_Main.Eng"), "cp1252", catalogue_sections(True, True))
    organ = os.path.join(APP, "Organ")
    os.makedirs(organ, exist_ok=True)
    for name in os.listdir(organ):
        if name.startswith("OrganAuto") and name.endswith(".ini"):
            os.remove(os.path.join(organ, name))
    views = {n: eng for n, _, eng in PROJECTIONS}
    for n, _, eng, _, programs in EXAMS:
        for p, kv, mas, focus, aec, stand, width, height, ffa in programs:
            write(os.path.join(organ, "OrganAuto%s_%s.ini" % (two(n), two(p))),
                  organ_program(eng, views[p], kv, mas, focus, aec, stand, width, height, ffa), "ascii")
    write(os.path.join(organ, "OrganAutoOther.ini"),
          organ_program("", "", 66, 100, "L", "N", "BOR", 24, 30, 115), "ascii")


if __name__ == "__main__":
    main()
