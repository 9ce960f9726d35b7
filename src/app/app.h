#pragma once

#include "framework/application.h"
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "settings/settingsrecord.h"

#include <QString>

// The application object: the settings record, the run state, the application's events and the
// menu handlers. There is one, reached everywhere through `App`.
class AppClass : public fw::Application, public SettingsRecord {
    Q_OBJECT
public:
    AppClass();

    // Run state, never saved.
    QString galTitle;          // the gallery title offered at start
    fw::FolderItemPtr theFile; // the current gallery list file, or none
    bool firstLaunch = false;  // the welcome window is wanted
    QString vrs;               // the version text read from the preferences file
    fw::FolderItemPtr opf;     // the index page written by the last generation

    void Event_Close() override;
    void Event_Open() override;
    void Event_OpenDocument(const fw::FolderItemPtr& item) override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose() override;
    bool IsEventImplemented(const QString& name) const override;

    bool _FilePreferences_Action();
    bool _FileAboutPictavo_Action();
    bool _FileJPEGrepair_Action();
    bool _FileSaveAs_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _galleryHelpInfo_Action();

    void savePreferences();
    void loadPreferences();

    void saveGallery(const fw::FolderItemPtr& file);
    qint64 loadGallery(const fw::FolderItemPtr& file);
};

// The global accessor: the registered application object. Using it before the object exists raises
// the nil-object error.
struct AppAccessor {
    AppClass* operator->() const { return &get(); }
    AppClass& operator*() const { return get(); }
    static AppClass& get();
    static bool exists();
};
inline constexpr AppAccessor App{};
