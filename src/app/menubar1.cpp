/*
 * Builds the menu bar from inline item specifications. For each menu, the header becomes an
 * fw::MenuItem appended to the bar, and each item is appended to that menu, looked up again by
 * name. The constructor builds File, Edit and Help in that order, which is their order on the bar.
 * The accessor makes a single bar on first use and never deletes it.
 */
#include "app/menubar1.h"

#include "framework/errors.h"

#include <memory>

namespace {

using Kind = fw::MenuItem::Kind;

// One menu entry; a caption of "-" is used for the divider rows, and kind chooses the item's role.
struct ItemSpec {
    const char* name;
    Kind kind;
    const char* caption;
    const char* shortcut; // empty: none
    bool autoEnabled;
};

std::unique_ptr<fw::MenuItem> makeItem(const ItemSpec& spec)
{
    auto item = std::make_unique<fw::MenuItem>(spec.kind);
    item->Name = QString::fromUtf8(spec.name);
    item->AutoEnabled = spec.autoEnabled;
    item->Text = QString::fromUtf8(spec.caption);
    item->Visible = true;
    // A separator is given no shortcut, whatever the specification says.
    if (!item->isSeparator())
        item->Shortcut = QString::fromUtf8(spec.shortcut);
    return item;
}

// Makes the menu, appends it to the bar, then appends its items to the menu found again by name.
void buildMenu(fw::MenuBar& bar, const ItemSpec& menu, std::initializer_list<ItemSpec> items)
{
    // The bar takes ownership and no pointer is kept, which is why each item finds its menu by
    // name.
    bar.Append(makeItem(menu));
    for (const ItemSpec& spec : items)
        fw::require(bar.Child(QString::fromUtf8(menu.name)), "The menu")->Append(makeItem(spec));
}

} // namespace

MenuBar1Class::MenuBar1Class()
{
    Untitled0();
    Untitled1();
    Untitled2();
}

void MenuBar1Class::Untitled0()
{
    // Save is the only item on the whole bar built with AutoEnabled false; AppClass enables it
    // while a list file is current.
    buildMenu(*this, {"FileMenu", Kind::Plain, "&File", "", true},
              {
                  {"FileQuit", Kind::Quit, "Quit", "Cmd+Q", true},
                  {"FileAboutPictavo", Kind::About, "About Pictavo", "", true},
                  {"FilePreferences", Kind::Preferences, "Preferences...", "Cmd+K", true},
                  {"FileOpen", Kind::Plain, "Open...", "Cmd+O", true},
                  {"FileSave", Kind::Plain, "Save", "Cmd+S", false},
                  {"FileSaveAs", Kind::Plain, "Save As...", "", true},
                  {"UntitledItem", Kind::Plain, "-", "", true},
                  {"FileJPEGrepair", Kind::Plain, "JPEG repair...", "Cmd+J", true},
              });
}

void MenuBar1Class::Untitled1()
{
    buildMenu(*this, {"EditMenu", Kind::Plain, "&Edit", "", true},
              {
                  {"EditUndo", Kind::Plain, "&Undo", "Cmd+Z", true},
                  {"UntitledMenu1", Kind::Plain, "-", "", true},
                  {"EditCut", Kind::Plain, "Cu&t", "Cmd+X", true},
                  {"EditCopy", Kind::Plain, "&Copy", "Cmd+C", true},
                  {"EditPaste", Kind::Plain, "&Paste", "Cmd+V", true},
                  {"EditClear", Kind::Plain, "Clear", "", true},
                  {"UntitledMenu0", Kind::Plain, "-", "", true},
                  {"EditSelectAll", Kind::Plain, "Select &All", "Cmd+A", true},
              });
}

void MenuBar1Class::Untitled2()
{
    buildMenu(*this, {"galleryHelp", Kind::Plain, "Help", "", true},
              {
                  {"galleryHelpInfo", Kind::Plain, "Pictavo's help...", "Cmd+Shift+H", true},
              });
}

MenuBar1Class& MenuBar1Accessor::get()
{
    // A function-local static, initialised once; the object is never deleted, so the reference
    // stays valid until exit.
    static MenuBar1Class* instance = new MenuBar1Class; // lives until the program ends
    return *instance;
}
