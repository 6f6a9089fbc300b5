// Writes the fuzz targets' starting inputs, one folder per target, with the writers the
// programs use themselves, so that fuzzing starts from files as the stations make them.
//   xr_fuzz_seeds <output folder> <source root>
// The source root gives the shipped catalogue, organ programs and language files, which
// the installation's own generator made.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/seeds/seed_writers.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <source root>\n", argv[0]);
        return 2;
    }
    fuzz_seeds::Seeds seeds(argv[1], argv[2]);
    fuzz_seeds::WriteExamStoreSeeds(seeds);
    fuzz_seeds::WriteTextFileSeeds(seeds);
    fuzz_seeds::WriteDeviceSeeds(seeds);
    fuzz_seeds::WritePictureSeeds(seeds);
    fuzz_seeds::WriteReportSeeds(seeds);
    fuzz_seeds::WriteDicomValueSeeds(seeds);
    fuzz_seeds::WriteWorklistAnswerSeeds(seeds);
    fuzz_seeds::WritePrintDataSeeds(seeds);
    fuzz_seeds::WriteStationMessageSeeds(seeds);
    fuzz_seeds::WriteArchiveDbSeeds(seeds);
    fuzz_seeds::WriteMedicalDiscSeeds(seeds);
    fuzz_seeds::WriteRequestSeeds(seeds);
    fuzz_seeds::WriteArchiveWriterSeeds(seeds);
    fuzz_seeds::WriteArchiveIndexSeeds(seeds);
    fuzz_seeds::WriteBurnAnswerSeeds(seeds);
    fuzz_seeds::WriteCommitJournalSeeds(seeds);
    if (!seeds.ok) {
        std::fprintf(stderr, "xr_fuzz_seeds: %s\n", seeds.problem.c_str());
        return 1;
    }
    return 0;
}
