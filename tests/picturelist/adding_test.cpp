#include "app/app.h"
#include "framework/guard.h"
#include "framework/usercancel.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "windows/progwin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

// A fresh main window with an empty list for every test; the cancel probe counts the examined items
// and notes what the loading sheet shows at that moment.
class Adding : public ::testing::Test {
protected:
    struct Look {
        QString message;
        int value = 0;
        int maximum = 0;
        bool barShown = false;
        bool attached = false;
    };
    std::vector<Look> looks;
    int stopAtCall = 0; // 0: never stop

    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
        App->lastSizeImage = QStringLiteral("1280");
        fw::setUserCancelProbe([this] {
            ProgWinClass* sheet = progWin.existing();
            Look look;
            if (sheet) {
                look = {sheet->StaticText1->Text(), sheet->ProgressBar1->Value(), sheet->ProgressBar1->Maximum(),
                        sheet->ProgressBar1->isVisibleTo(sheet), sheet->parentWidget() == Window1.get()};
            }
            looks.push_back(look);
            return stopAtCall > 0 && static_cast<int>(looks.size()) == stopAtCall;
        });
    }
    void TearDown() override { fw::setUserCancelProbe({}); }

    QStringList names() const
    {
        QStringList rows;
        for (int row = 0; row < Window1->ListBox1->ListCount(); ++row)
            rows << Window1->ListBox1->Cell(row, 0);
        return rows;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const Look& look : looks)
            texts << look.message;
        return texts;
    }
};

QString checking(int k, int n) { return QStringLiteral("Checking %1 of %2 files, please wait...").arg(k).arg(n); }

} // namespace

TEST(StripExtension, KnownExtensionsOnlyAfterTheLastFullStop)
{
    testing_support::startedApp();
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"beach.jpg", "beach"},
        {"my.trip.tiff", "my.trip"},
        {"beach.png", "beach.png"}, // png is not a known picture extension
        {"noext", "noext"},
        {"name.", "name."},
        {"archive.jpg.zip", "archive.jpg.zip"},
        {".gif", ""},
        {"a.jpeg", "a"},
        {"a.tif", "a"},
        {"a.pct", "a"},
        {"a.psd", "a"},
        {"IMG_0001.JPG", "IMG_0001"}, // letter case is ignored
        {"Scan.TiFf", "Scan"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Window1->stripExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

// Four pictures, a sub-folder of pictures and five items that do not open as pictures.
TEST_F(Adding, FolderAddsItsPicturesInItsOrder)
{
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("trip"));
    dir.writePicture(QStringLiteral("trip/a.jpg"), {40, 30});
    dir.writePicture(QStringLiteral("trip/b.png"), {30, 40}, "PNG");
    dir.writePicture(QStringLiteral("trip/c.bmp"), {20, 20}, "BMP");
    dir.writePicture(QStringLiteral("trip/d.tiff"), {20, 20}, "TIFF");
    dir.writePicture(QStringLiteral("trip/sub/inner.jpg"), {20, 20});
    dir.write(QStringLiteral("trip/notes.txt"), "just text");
    dir.write(QStringLiteral("trip/fake.jpg"), "not a picture at all");
    dir.write(QStringLiteral("trip/empty.jpg"), {});
    QFile whole(dir.writePicture(QStringLiteral("whole.jpg"), {300, 200}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    dir.write(QStringLiteral("trip/cut.jpg"), whole.read(whole.size() / 3));
    dir.makeFolder(QStringLiteral("trip/x.jpg"));

    ASSERT_TRUE(Window1->dropPaths({folder}));

    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.png", "c.bmp", "d.tiff"}));
    EXPECT_EQ(Window1->ListBox1->Cell(0, 1), QStringLiteral("a"));
    EXPECT_EQ(Window1->ListBox1->Cell(1, 1), QStringLiteral("b.png"));
    EXPECT_EQ(Window1->ListBox1->Cell(3, 2), folder + QStringLiteral("/d.tiff"));
    EXPECT_EQ(Window1->ListBox1->Cell(0, 3), QString());
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 0);
    EXPECT_EQ(Window1->ListBox1->SelCount(), 1);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("4 files"));
    EXPECT_EQ(Window1->Slider1->Value(), 1280);
    EXPECT_FALSE(progWin.exists());
    EXPECT_FALSE(fw::busy());

    // The probe runs before each item: it sees the sheet as the previous item left it.
    ASSERT_EQ(looks.size(), 10u);
    QStringList expected{QStringLiteral("Counting files ...\rIt may take a while, please wait.")};
    for (int k = 1; k <= 9; ++k)
        expected << checking(k, 10);
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(looks[5].value, 5);
    EXPECT_EQ(looks[5].maximum, 10);
    EXPECT_TRUE(looks[0].barShown);
    EXPECT_TRUE(looks[0].attached);
}

TEST_F(Adding, DroppedFilesAreAddedInDragOrderAndTheLastIsSelected)
{
    TempFolder dir;
    const QString c = dir.writePicture(QStringLiteral("c.jpg"), {20, 10});
    const QString a = dir.writePicture(QStringLiteral("a.JPG"), {20, 10});
    const QString b = dir.writePicture(QStringLiteral("b.tif"), {20, 10}, "TIFF");

    ASSERT_TRUE(Window1->dropPaths({c, a, b}));

    EXPECT_EQ(names(), (QStringList{"c.jpg", "a.JPG", "b.tif"}));
    EXPECT_EQ(Window1->ListBox1->Cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 2);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("3 files"));
    // Here the probe runs after each item's progress.
    EXPECT_EQ(messages(), (QStringList{checking(1, 3), checking(2, 3), checking(3, 3)}));
    EXPECT_EQ(looks[2].value, 3);
    EXPECT_EQ(looks[2].maximum, 3);
    EXPECT_TRUE(looks[0].barShown); // a drop of files shows its progress as a folder's does
    EXPECT_FALSE(progWin.exists());
}

TEST_F(Adding, TheFirstDroppedEntryDecides)
{
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("f"));
    dir.writePicture(QStringLiteral("f/inside.jpg"), {20, 10});
    const QString loose = dir.writePicture(QStringLiteral("loose.jpg"), {20, 10});
    const QString text = dir.write(QStringLiteral("readme.txt"), "text");
    const struct {
        QStringList drop;
        QStringList rows;
    } cases[] = {
        {{folder, loose, text}, {"inside.jpg"}},
        {{loose, folder, text}, {"loose.jpg"}}, // the folder is examined as a file and skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drop.first().toStdString());
        Window1->ListBox1->DeleteAllRows();
        ASSERT_TRUE(Window1->dropPaths(c.drop));
        EXPECT_EQ(names(), c.rows);
    }
}

TEST_F(Adding, AnyNumberOfDroppedItemsAndDuplicates)
{
    TempFolder dir;
    const QString picture = dir.writePicture(QStringLiteral("same.jpg"), {8, 8});
    QStringList drop;
    for (int i = 0; i < 1100; ++i)
        drop << picture;
    ASSERT_TRUE(Window1->dropPaths(drop));
    EXPECT_EQ(Window1->ListBox1->ListCount(), 1100);
    EXPECT_EQ(Window1->ListBox1->Cell(1099, 2), picture);
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 1099);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("1100 files"));
}

TEST_F(Adding, ADropThatAddsNothing)
{
    TempFolder dir;
    const QString text = dir.write(QStringLiteral("a.jpg"), "no picture");
    const QString picture = dir.writePicture(QStringLiteral("p.jpg"), {8, 8});

    // To an empty list: the counter is written, nothing is selected, the slider keeps its value.
    const int slider = Window1->Slider1->Value();
    ASSERT_TRUE(Window1->dropPaths({text}));
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("0 files"));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), -1);
    EXPECT_EQ(Window1->Slider1->Value(), slider);

    // To a list with rows: the selection stays where it was, the slider takes the stored size.
    ASSERT_TRUE(Window1->dropPaths({picture, picture}));
    Window1->ListBox1->setListIndex(0);
    App->lastSizeImage = QStringLiteral("640");
    ASSERT_TRUE(Window1->dropPaths({text}));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 0);
    EXPECT_EQ(Window1->ListBox1->SelCount(), 1);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("2 files"));
    EXPECT_EQ(Window1->Slider1->Value(), 640);
}

TEST_F(Adding, StoppingKeepsTheRowsAddedBefore)
{
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("many"));
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << dir.writePicture(QStringLiteral("many/p%1.jpg").arg(i), {10, 10});

    // Folder: the test runs before each item, so the third test stops before the third item.
    stopAtCall = 3;
    ASSERT_TRUE(Window1->dropPaths({folder}));
    EXPECT_EQ(names(), (QStringList{"p0.jpg", "p1.jpg"}));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 0);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("2 files"));
    EXPECT_FALSE(progWin.exists());
    EXPECT_FALSE(fw::busy());

    // Files: the test runs after each item's progress; the item that saw the stop is not added.
    looks.clear();
    ASSERT_TRUE(Window1->dropPaths(files));
    EXPECT_EQ(Window1->ListBox1->ListCount(), 4);
    EXPECT_EQ(Window1->ListBox1->Cell(3, 0), QStringLiteral("p1.jpg"));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 3);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("4 files"));
    EXPECT_FALSE(progWin.exists());
}

TEST_F(Adding, AnErrorInTheLoopClosesTheSheet)
{
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("f"));
    dir.writePicture(QStringLiteral("f/a.jpg"), {10, 10});
    QStringList reported;
    const fw::ErrorSink harness = fw::setErrorSink([&](const QString& message) { reported << message; });
    fw::setUserCancelProbe([] () -> bool { throw fw::IOError(QStringLiteral("disk gone")); });
    Window1->dropPaths({folder});
    fw::setErrorSink(harness);
    EXPECT_EQ(reported, QStringList{QStringLiteral("disk gone")});
    EXPECT_FALSE(progWin.exists());
    EXPECT_FALSE(fw::busy());
}

TEST_F(Adding, AddFilesProposesTheWholeName)
{
    TempFolder dir;
    const QString picture = dir.writePicture(QStringLiteral("beach.jpg"), {10, 10});
    const QString text = dir.write(QStringLiteral("other.jpg"), "text");
    Window1->addFiles(fw::FolderItem::fromPath(picture));
    Window1->addFiles(fw::FolderItem::fromPath(text));
    EXPECT_EQ(names(), QStringList{"beach.jpg"});
    EXPECT_EQ(Window1->ListBox1->Cell(0, 1), QStringLiteral("beach.jpg"));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 0);
    EXPECT_FALSE(progWin.exists());
}

// A file's name is text the user never typed: the description proposed from it is the name written as
// markup, so that the pages show the name as it is, whichever way the picture is added.
TEST_F(Adding, TheProposedDescriptionIsTheNameAsMarkup)
{
    const struct {
        const char* name;
        const char* format;
        const char* proposed; // for a drop
        const char* whole;    // for an item handed over by the system, which keeps the extension
    } cases[] = {
        {"<img src=x onerror=alert(1)>.jpg", "JPEG", "&lt;img src=x onerror=alert(1)&gt;",
         "&lt;img src=x onerror=alert(1)&gt;.jpg"},
        {"<!--.jpg", "JPEG", "&lt;!--", "&lt;!--.jpg"},
        {"Tom & Jerry.JPG", "JPEG", "Tom &amp; Jerry", "Tom &amp; Jerry.JPG"},
        {"&amp; <b>.png", "PNG", "&amp;amp; &lt;b&gt;.png", "&amp;amp; &lt;b&gt;.png"},
        {"plain \"quoted\" 'name'.tif", "TIFF", "plain \"quoted\" 'name'", "plain \"quoted\" 'name'.tif"},
    };
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("names"));
    QStringList files;
    for (const auto& c : cases)
        files << dir.writePicture(QStringLiteral("names/") + QString::fromUtf8(c.name), {10, 10}, c.format);

    const auto descriptions = [this] {
        QMap<QString, QString> byName;
        for (int row = 0; row < Window1->ListBox1->ListCount(); ++row)
            byName.insert(Window1->ListBox1->Cell(row, 0), Window1->ListBox1->Cell(row, 1));
        return byName;
    };
    const std::function<void()> ways[] = {
        [&] { ASSERT_TRUE(Window1->dropPaths({folder})); },
        [&] { ASSERT_TRUE(Window1->dropPaths(files)); },
        [&] {
            for (const QString& file : files)
                Window1->addFiles(fw::FolderItem::fromPath(file));
        },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        Window1->ListBox1->DeleteAllRows();
        ways[way]();
        const QMap<QString, QString> proposed = descriptions();
        ASSERT_EQ(proposed.size(), static_cast<qsizetype>(std::size(cases)));
        for (const auto& c : cases)
            EXPECT_EQ(proposed.value(QString::fromUtf8(c.name)), QString::fromUtf8(way == 2 ? c.whole : c.proposed))
                << c.name;
    }
}

// Marks an event as coming from the window system, as the user's keys and clicks do.
class QSpontaneKeyEvent {
public:
    static void fromUser(QEvent* event) { event->setSpontaneous(); }
};

namespace {

// The user at the keyboard and mouse: once the event loop, run by the adding loop, finds the loading
// sheet showing a message, the user's input arrives as the window system delivers it.
class UserAt : public QObject {
public:
    UserAt(QString message, std::function<void()> act) : message_(std::move(message)), act_(std::move(act))
    {
        startTimer(0);
    }

protected:
    void timerEvent(QTimerEvent*) override
    {
        ProgWinClass* sheet = progWin.existing();
        if (!done_ && sheet && sheet->StaticText1->Text() == message_) {
            done_ = true;
            act_();
        }
    }

private:
    QString message_;
    std::function<void()> act_;
    bool done_ = false;
};

void deliver(QWidget* to, QEvent&& event)
{
    QSpontaneKeyEvent::fromUser(&event);
    qApp->notify(to, &event);
}

void pressKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    deliver(to, QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    deliver(to, QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

void click(QWidget* on)
{
    const QPointF at(on->width() / 2.0, on->height() / 2.0);
    deliver(on, QMouseEvent(QEvent::MouseButtonPress, at, on->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {}));
    deliver(on, QMouseEvent(QEvent::MouseButtonRelease, at, on->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {}));
}

} // namespace

// The real stop keys, delivered as the user's key presses through the event loop while a folder is
// added: the loop stops at the next item, after the three items it had examined. A click on Delete
// during the loop does nothing.
TEST(AddingStopKeys, CtrlPeriodAndEscStopTheLoopAndClicksAreSwallowed)
{
    testing_support::startedApp();
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("many"));
    for (int i = 0; i < 12; ++i)
        dir.writePicture(QStringLiteral("many/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), {16, 16});
    const QString kept = dir.writePicture(QStringLiteral("kept.jpg"), {16, 16});
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {{"Ctrl+.", Qt::Key_Period, Qt::ControlModifier, QStringLiteral(".")},
                {"Esc", Qt::Key_Escape, {}, QStringLiteral("\x1b")}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        testing_support::closeAllWindows();
        ASSERT_TRUE(Window1->dropPaths({kept}));
        ASSERT_TRUE(Window1->delBtn->isEnabled());
        testing_support::scriptedDialogs().messageBoxes.clear();
        UserAt user(checking(3, 12), [&] {
            click(Window1->delBtn);
            pressKey(progWin.existing(), k.key, k.modifiers, k.text);
        });
        ASSERT_TRUE(Window1->dropPaths({folder}));
        EXPECT_EQ(Window1->ListBox1->ListCount(), 4);
        EXPECT_EQ(Window1->ListBox1->Cell(3, 0), QStringLiteral("p02.jpg"));
        EXPECT_TRUE(testing_support::scriptedDialogs().messageBoxes.empty()); // Delete asked nothing
        EXPECT_FALSE(progWin.exists());
        EXPECT_FALSE(fw::busy());
    }
}
