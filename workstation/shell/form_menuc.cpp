/*
 * Builds the popup menus of the main window from one table and keeps them in a widget that stays
 * hidden. The constructor walks the table once, creating each menu and its items, and records the
 * items by name and the menus by position. The public pointers are then taken from these two
 * records, so the table has to be complete before they are set. Form_Load runs afterwards and only
 * changes what exists: it reveals service items and sets Russian texts. Other code reaches an item
 * through a pointer or by its name.
 */
#include "workstation/shell/form_menuc.h"

#include <cctype>

#include "core/settings_access.h"

namespace shell {

namespace {

// An item with its designed caption ("-" a separator) and whether it starts shown.
struct ItemSpec {
    // Serves both as the Qt object name and as the key for Item(), so renaming it here means
    // changing the callers' strings as well.
    const char* name;
    const char* caption;
    // Left out of most rows, which then start shown; only hidden items write false.
    bool shown = true;
};

// The position of a row in kMenus is the index by which the constructor picks the menu pointers.
struct MenuSpec {
    const char* name;
    const char* caption;
    std::vector<ItemSpec> items;
};

// Menu_Applications is filled by its own ten items.
const MenuSpec kMenus[] = {
    {"Menu_ScreenTest",
     "Test",
     {{"Menu_ScreenResolution", "Resolution"},
      {"Menu_ScreenGamma", "Gamma"},
      {"Menu_Screen120", "120 Gray Levels "},
      {"Menu_ScreenSpecial", "Special test"},
      {"ms9", "-"},
      {"Menu_ScreenRestore", "Restore"}}},
    {"m1", ".", {}},
    {"Menu_Shortcat",
     "Shortcat",
     {{"Menu_ShowHideBook", "Show book"},
      {"mmm1", "-"},
      {"Menu_ViewData", "View data..."},
      {"Menu_Delete", "Delete string"},
      {"Menu_Export", "Export book..."},
      {"Menu_NewString", "New string..."},
      {"Menu_EditNumber", "Edit number"},
      {"ms1", "-"},
      {"Menu_Filtr", "Filtr..."},
      {"Menu_Find", "Find..."},
      {"Menu_Restore", "Restore"},
      {"Menu_PrintNorm", "Print norm", false},
      {"ms2", "-"},
      {"Menu_RefreshList", "Refresh book"},
      {"Menu_RefreshPreview", "Refresh preview"},
      {"m90", "-"},
      {"Menu_NewNumString", "New Numbers"},
      {"Menu_FindArc", "Find in Archives"},
      {"m100", "-"},
      {"Menu_RestoreHeaderSize", "Установить ширину колонок по умолчанию"}}},
    {"Menu_Applications", "App", {}},
    {"Menu_File",
     "File",
     {{"Menu_OpenFile", "Open...", false},
      {"Menu_AppendFile", "Append", false},
      {"m12", "-", false},
      {"Menu_RestoreDatFile", "Restore Ext", false},
      {"Menu_RestoreCurDatFile", "Restore database"},
      {"m13", "-"},
      {"Menu_NewNumString1", "Renumber records"},
      {"Menu_Univers", "Univers", false},
      {"m14", "-"},
      {"Menu_RepeatCapture", "Repeat capture"},
      {"Menu_ConvertToDICOM", "Convert DB to DICOM", false},
      {"m33", "-"},
      {"Menu_TFTTest", "TFT Test"},
      {"Menu_COMTest", "COM Test"}}},
    {"Menu_ReportEdit",
     "ReportEdit",
     {{"Menu_EditTemplate", "EditTemplate"},
      {"Menu_DelTemplate", "Delete template"},
      {"Menu_AddTemplate", "Add template"},
      {"mq", "-"},
      {"Menu_ClearReport", "Очистить протокол"}}},
    {"Menu_MedDisk",
     "MedDisk",
     {{"Menu_NewMedDisk", "CREATE NEW MEDICAL DISK"},
      {"Menu_AddImageInMedDisk", "Add images to medical disk"},
      {"m31", "-"},
      {"Menu_Info", "Disk info"},
      {"Menu_CheckDisk", "Show  disk  image", false},
      {"m10", "-"},
      {"Menu_BurnMedDisk", "BURN MEDIA FOR MEDICAL DISK"},
      {"m45", "-"},
      {"Menu_CheckMedicalDisk", "Проверить медицинский диск"}}},
    {"Menu_Print", "Print", {{"Menu_RestorePrintProfiles", "Восстановить профили печати"}}},
    {"Menu_Thumhals", "Thumhals", {{"Menu_Выбрать", "Выбрать"}, {"Menu_ВставитьВПротокол", "Вставить в протокол"}}},
    {"Menu_Labels", "mm", {{"Menu_RenameLabel", "Rename"}, {"Menu_HideLabel", "Hide"}, {"Menu_ShowLabel", "Show"}}},
};

}  // namespace

// Menus and actions get a Qt parent, directly or through their menu, so they are deleted with this
// widget and the stored raw pointers need no delete.
Form_Menuc::Form_Menuc(QWidget* parent) : QWidget(parent) {
    setObjectName("Form_Menuc");
    for (const MenuSpec& def : kMenus) {
        auto* menu = new QMenu(QString::fromUtf8(def.caption), this);
        menu->setObjectName(def.name);
        menus_.push_back(menu);
        for (const ItemSpec& item : def.items) {
            // Compared as a string_view, because == on two char pointers would compare addresses
            // instead of text.
            QAction* a = std::string_view(item.caption) == "-" ? menu->addSeparator()
                                                                 : menu->addAction(QString::fromUtf8(item.caption));
            // Separators are named too, which lets Form_Load show "m12" together with the items
            // around it.
            a->setObjectName(QString::fromUtf8(item.name));
            a->setVisible(item.shown);
            // Names must be unique across all menus: a repeated one would replace the earlier
            // entry, and Item() would then find only the later action.
            items_[item.name] = a;
        }
    }
    // The numbers below follow the order of kMenus. A new row in the middle shifts every menu
    // after it; one at the end leaves them valid.
    auto menu = [this](std::size_t i) { return menus_[i]; };
    Menu_ScreenTest = menu(0);
    m1 = menu(1);
    // Both names point to the same menu, so a change through one is seen through the other.
    // Menu_ReportEdit and Menu_Template are paired in the same way.
    Menu_Shortcat = Menu_List = menu(2);
    Menu_Applications = menu(3);
    Menu_File = menu(4);
    Menu_ReportEdit = Menu_Template = menu(5);
    Menu_MedDisk = menu(6);
    Menu_Print = menu(7);
    Menu_Thumhals = menu(8);
    Menu_Labels = menu(9);
    m1->menuAction()->setVisible(false);
    m1->setEnabled(false);
    for (std::size_t i = 0; i < Menu_App.size(); ++i) {
        // These ten actions are not entered in items_, so Item("Menu_App(0)") gives nullptr; they
        // are reached through the array.
        Menu_App[i] = Menu_Applications->addAction(i == 0 ? "App" : "");
        Menu_App[i]->setObjectName(QString("Menu_App(%1)").arg(i));
        Menu_App[i]->setVisible(i == 0);
    }
    // Looked up after the loop, since before it items_ is empty and the pointers would be null.
    Menu_ShowHideBook = Item("Menu_ShowHideBook");
    Menu_DelTemplate = Item("Menu_DelTemplate");
    Menu_AddTemplate = Item("Menu_AddTemplate");
    Menu_EditTemplate = Item("Menu_EditTemplate");
    // The file menu is a test engineer's; the load shows it when the settings ask.
    Menu_File->menuAction()->setVisible(false);
    // An explicit hide keeps Qt from showing this child together with its parent window.
    hide();
}

// Only adds to the constructor's state: with ShowFileMenu off nothing is hidden, and in another
// language the label items keep their designed captions. The results of Item() are used without a
// null test, so each name here must match a row of kMenus.
void Form_Menuc::Form_Load(const core::AppContext& ctx) {
    if (core::IniGetInt(ctx, "TEST", "ShowFileMenu", 0) == 1) {
        for (const char* name : {"Menu_OpenFile", "Menu_AppendFile", "m12", "Menu_RestoreDatFile", "Menu_Univers"})
            Item(name)->setVisible(true);
    }
    std::string lang = ctx.LangCode;
    // "Rus", "rus" and "RUS" all become "RUS". The cast matters because toupper is undefined for
    // negative char values.
    for (char& c : lang) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (lang == "RUS") {
        Item("Menu_HideLabel")->setText("Скрыть поле");
        Item("Menu_RenameLabel")->setText("Переименовать поле");
        Item("Menu_ShowLabel")->setText("Показать поле");
    }
}

// The match is exact, including letter case. find is used because operator[] would insert a null
// entry for an unknown name and is not allowed in a const method.
QAction* Form_Menuc::Item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

}  // namespace shell
