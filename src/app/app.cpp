/*
 * Implements the application object's events, its menu handlers and its access from anywhere. The
 * accessor finds the registered fw::Application and raises the nil-object error unless it is an
 * AppClass. The open event sets the default gallery title, reads the preferences and clears the
 * current list file. The close event writes the preferences. The menu-enabling event enables Save
 * only while a list file is current.
 */
#include "app/app.h"

#include "app/menubar1.h"
#include "framework/dialogs.h"
#include "framework/errors.h"
#include "prefswindow/prefswin1.h"
#include "settings/preferencesfile.h"
#include "windows/auxiliarywindows.h"

AppClass::AppClass() = default;

AppClass& AppAccessor::get()
{
    // The cast yields null both when nothing is registered and when the registered object is
    // another kind of application; either case raises.
    auto* application = dynamic_cast<AppClass*>(fw::Application::instance());
    if (!application)
        throw fw::NilObjectError(QStringLiteral("The application object does not exist."));
    return *application;
}

// The same test as get(), answered without raising.
bool AppAccessor::exists() { return dynamic_cast<AppClass*>(fw::Application::instance()) != nullptr; }

bool AppClass::IsEventImplemented(const QString& name) const
{
    // Built once; only these five exact, case-sensitive names answer true.
    static const QStringList implemented = {QStringLiteral("Open"), QStringLiteral("Close"),
                                            QStringLiteral("OpenDocument"), QStringLiteral("EnableMenuItems"),
                                            QStringLiteral("CancelClose")};
    return implemented.contains(name);
}

void AppClass::Event_Open()
{
    galTitle = QStringLiteral("Untitled photo gallery");
    loadPreferences();
    // No current file, so Event_EnableMenuItems keeps Save disabled until a list is saved or
    // opened.
    theFile = nullptr;
}

void AppClass::Event_Close()
{
    // The quit goes on either way; the user learns which file was not written and why.
    try {
        savePreferences();
    } catch (const fw::Error& error) {
        fw::MsgBox(QStringLiteral("Your preferences could not be saved.") + QChar(13) + error.message());
    }
}

void AppClass::Event_EnableMenuItems()
{
    // Save is found by the names the menu bar was built with, and is enabled only while a gallery
    // list file is current.
    fw::MenuItem* save = fw::require(MenuBar1->Child(QStringLiteral("FileMenu")), "The File menu")
                             ->Child(QStringLiteral("FileSave"));
    fw::require(save, "The Save menu item")->setEnabled(theFile != nullptr);
}

bool AppClass::_FilePreferences_Action()
{
    prefsWin1->Show();
    return false;
}

bool AppClass::_FileAboutPictavo_Action()
{
    aboutWin->Show();
    return false;
}

bool AppClass::_FileJPEGrepair_Action()
{
    fixJPEGs->Show();
    return false;
}

bool AppClass::_galleryHelpInfo_Action()
{
    infoWin->Show();
    return false;
}

// The leading :: calls the free function; calling the member name here would recurse.
void AppClass::savePreferences() { ::savePreferences(*this, preferencesFile()); }

void AppClass::loadPreferences()
{
    const PreferencesRead read = ::loadPreferences(*this, preferencesFile());
    if (read.fileRead)
        vrs = read.vrs; // without a file the version text stays as it was
    // Taken from the read even when no file was read.
    firstLaunch = read.firstLaunch;
}
