#include "app/startup.h"

#include "app/app.h"
#include "app/filetypesets.h"
#include "app/menubar1.h"
#include "app/resourcepictures.h"
#include "framework/guard.h"
#include "picturelist/window1.h"
#include "windows/openwin.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWindow>
#include <csignal>
#include <memory>

namespace {

void bindMenuHandlers(AppClass& application)
{
    struct Binding {
        const char* itemName;
        bool (AppClass::*handler)();
    };
    static constexpr Binding table[] = {
        {"FilePreferences", &AppClass::_FilePreferences_Action},
        {"FileAboutPictavo", &AppClass::_FileAboutPictavo_Action},
        {"FileJPEGrepair", &AppClass::_FileJPEGrepair_Action},
        {"FileSaveAs", &AppClass::_FileSaveAs_Action},
        {"FileOpen", &AppClass::_FileOpen_Action},
        {"FileSave", &AppClass::_FileSave_Action},
        {"galleryHelpInfo", &AppClass::_galleryHelpInfo_Action},
    };
    for (const Binding& binding : table) {
        auto handler = binding.handler;
        application._AddMenuHandler(QString::fromUtf8(binding.itemName), [handler] { return (App.get().*handler)(); });
    }
}

// At a first launch the main window's open event shows the welcome window before the main window
// itself comes on screen, which would then cover it. Bring the welcome window back in front now, and
// once more when the main window first becomes the active window as the windows are mapped.
void keepWelcomeInFront()
{
    OpenWinClass* welcome = openWin.existing();
    if (!welcome || !welcome->Visible())
        return;
    welcome->Show();
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto onFocus = [welcome, connection](QWindow* focus) {
        const Window1Class* main = Window1.existing();
        if (!focus || !main || focus != main->windowHandle())
            return;
        QObject::disconnect(*connection);
        if (welcome->Visible())
            welcome->Show();
    };
    *connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, welcome, onFocus);
}

} // namespace

AppClass& startPictavo(const QStringList& documents)
{
    // A write past the file-size limit (ulimit -f) then fails with "File too large" and is reported like
    // any failed write, instead of ending the process with unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    registerFileTypeSets();

    auto* application = new AppClass; // lives until the process ends
    application->Version = {1, 9, 0, 0, 3, QStringLiteral("1.8"),
                            QStringLiteral("Pictavo 1.9, a web photo gallery maker, by its makers."), QString()};
    application->setMenuBar(&*MenuBar1);
    application->registerAsApplication();
    QApplication::setApplicationVersion(application->Version.shortVersion);

    bindMenuHandlers(*application);

    application->open(
        [] {
            Window1.get();
            keepWelcomeInFront();
        },
        documents);
    return *application;
}

int runPictavo(int argc, char** argv)
{
    QApplication platform(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictavo"));
    QApplication::setDesktopFileName(QStringLiteral("pictavo"));
    if (fw::PicturePtr icon = Resources::Pictavoicon128())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->image())));

    // Paths handed over by the system (the desktop entry passes them as arguments).
    QStringList documents = QApplication::arguments();
    documents.removeFirst();

    int exitCode = 1;
    fw::guarded([&] {
        AppClass& application = startPictavo(documents);
        exitCode = application.runEventLoop();
    });
    return exitCode;
}
