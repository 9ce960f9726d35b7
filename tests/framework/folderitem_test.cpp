/*
 * Checks fw::FolderItem, a wrapper around a path that gives an item even when nothing exists
 * there. The tests cover cleaned native paths, parents and children, a listing that is sorted and
 * cached until Refresh, 1-based Item access that throws outside its range, type codes, folder
 * creation whose failure cause is remembered for paths inside that folder, launching through a
 * replaceable handler, deletion, and SpecialFolder locations under the temporary home.
 */
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

TEST(FolderItem, ItemForAnyPath)
{
    TempFolder temp;
    // A path whose folders do not exist still gives an item, with a name and a parent, a count of
    // 0 and an empty type.
    const auto missing = fw::FolderItem::fromPath(temp.file(QStringLiteral("nothing/here.txt")));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Exists());
    EXPECT_FALSE(missing->Directory());
    EXPECT_EQ(missing->Name(), QStringLiteral("here.txt"));
    EXPECT_EQ(missing->Parent()->Name(), QStringLiteral("nothing"));
    EXPECT_EQ(missing->Count(), 0);
    EXPECT_EQ(missing->Type(), QString());

    const auto folder = fw::FolderItem::fromPath(temp.path() + QStringLiteral("/"));
    EXPECT_EQ(folder->NativePath(), QDir::cleanPath(temp.path())); // no trailing "/"
    EXPECT_TRUE(folder->Exists());
    EXPECT_TRUE(folder->Directory());
    EXPECT_EQ(folder->Child(QStringLiteral("a.txt"))->NativePath(), temp.path() + QStringLiteral("/a.txt"));

    // An empty path gives an item with no parent, and its children do not exist; "/" has no parent
    // either.
    const auto empty = fw::FolderItem::fromPath(QString());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->Exists());
    EXPECT_EQ(empty->NativePath(), QString());
    EXPECT_EQ(empty->Parent(), nullptr);
    EXPECT_FALSE(empty->Child(QStringLiteral("x"))->Exists());
    EXPECT_EQ(fw::FolderItem::fromPath(QStringLiteral("/"))->Parent(), nullptr);
}

TEST(FolderItem, ListingIsSortedIgnoringCaseWithHiddenEntries)
{
    TempFolder temp;
    temp.write(QStringLiteral("list/b.jpg"), "x");
    temp.write(QStringLiteral("list/A.jpg"), "x");
    temp.write(QStringLiteral("list/.hidden"), "x");
    temp.write(QStringLiteral("list/c.JPG"), "x");
    temp.makeFolder(QStringLiteral("list/B folder"));
    const auto folder = fw::FolderItem::fromPath(temp.file(QStringLiteral("list")));
    // Hidden entries and folders are counted alongside the files.
    ASSERT_EQ(folder->Count(), 5);
    QStringList names;
    // Item is 1-based: valid indexes run from 1 to Count, so 0 and Count + 1 throw
    // OutOfBoundsError.
    for (int i = 1; i <= folder->Count(); ++i)
        names << folder->Item(i)->Name();
    EXPECT_EQ(names, (QStringList{".hidden", "A.jpg", "B folder", "b.jpg", "c.JPG"})); // " " sorts before "."
    EXPECT_EQ(names.size(), 5);
    EXPECT_THROW(folder->Item(0), fw::OutOfBoundsError);
    EXPECT_THROW(folder->Item(6), fw::OutOfBoundsError);

    // Listed once: a file added later is seen only after Refresh.
    temp.write(QStringLiteral("list/d.jpg"), "x");
    EXPECT_EQ(folder->Count(), 5);
    folder->Refresh();
    EXPECT_EQ(folder->Count(), 6);
}

TEST(FolderItem, TypeCodes)
{
    TempFolder temp;
    // Folders give "fold"; both files holding the list header give "TEXT", the one with a .gallery
    // name and the one with no extension; a picture and raw binary bytes give an empty type.
    EXPECT_EQ(fw::FolderItem::fromPath(temp.makeFolder(QStringLiteral("f")))->Type(), QStringLiteral("fold"));
    EXPECT_EQ(fw::FolderItem::fromPath(temp.write(QStringLiteral("list.gallery"), "// Pictavo's list\nPictavo's list\t-1\n"))->Type(),
              QStringLiteral("TEXT"));
    EXPECT_EQ(fw::FolderItem::fromPath(temp.write(QStringLiteral("Pictavo's list"), "// Pictavo's list\n"))->Type(),
              QStringLiteral("TEXT"));
    EXPECT_EQ(fw::FolderItem::fromPath(temp.writePicture(QStringLiteral("p.jpg"), QSize(4, 4)))->Type(), QString());
    EXPECT_EQ(fw::FolderItem::fromPath(temp.write(QStringLiteral("bin"), QByteArray("\x00\x01\x02\xff\xfe", 5)))->Type(),
              QString());
}

TEST(FolderItem, CreateAsFolder)
{
    TempFolder temp;
    const auto nested = fw::FolderItem::fromPath(temp.file(QStringLiteral("a/b/c")));
    // Missing parent folders are made too, and making an existing folder again is not an error.
    nested->CreateAsFolder();
    EXPECT_TRUE(nested->Directory());
    EXPECT_NO_THROW(nested->CreateAsFolder()); // an existing folder is fine

    // A file standing at the path, or in place of a parent folder, makes creation throw.
    const auto blocked = fw::FolderItem::fromPath(temp.write(QStringLiteral("file"), "x"));
    EXPECT_THROW(blocked->CreateAsFolder(), fw::IOError);
    EXPECT_THROW(blocked->Child(QStringLiteral("sub"))->CreateAsFolder(), fw::IOError);
}

// The cause of a failed creation comes with the error, and stays known for the files written into the
// folder until it is made.
TEST(FolderItem, AFolderThatCannotBeMadeSaysWhy)
{
    TempFolder temp;
    const QString file = temp.write(QStringLiteral("file"), "x");
    // The causes are the system's messages: a file already at the path, and a file used as a
    // folder on the way.
    const std::pair<QString, const char*> cases[] = {{file, "File exists"},
                                                     {file + QStringLiteral("/sub/deeper"), "Not a directory"}};
    for (const auto& [path, cause] : cases) {
        try {
            fw::FolderItem::fromPath(path)->CreateAsFolder();
            ADD_FAILURE() << "made " << path.toStdString();
        } catch (const fw::IOError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("The folder \"%1\" could not be made: %2").arg(path, QLatin1String(cause)));
        }
        // Any path inside the failed folder reports the same cause, in a sentence that starts in
        // lower case.
        EXPECT_EQ(fw::folderCreationFailure(path + QStringLiteral("/more")),
                  QStringLiteral("the folder \"%1\" could not be made: %2").arg(path, QLatin1String(cause)));
    }
    // A path where no creation was tried has no recorded failure.
    EXPECT_EQ(fw::folderCreationFailure(temp.file(QStringLiteral("never/tried"))), QString());
    // Once the file is removed and the folder is made, the earlier failure is no longer reported.
    ASSERT_TRUE(QFile::remove(file));
    fw::FolderItem::fromPath(file)->CreateAsFolder();
    EXPECT_EQ(fw::folderCreationFailure(file), QString());
}

TEST(FolderItem, LaunchGoesThroughTheHandler)
{
    TempFolder temp;
    QStringList launched;
    // The handler records each path and reports success in place of starting a real application.
    fw::setLaunchHandlerForTesting([&](const QString& path) {
        launched << path;
        return true;
    });
    const QString path = temp.write(QStringLiteral("index.html"), "<html></html>");
    EXPECT_TRUE(fw::FolderItem::fromPath(path)->Launch());
    // A missing file returns false without reaching the handler, so launched holds only the first
    // path.
    EXPECT_FALSE(fw::FolderItem::fromPath(temp.file(QStringLiteral("missing.html")))->Launch());
    // Setting an empty handler removes the test handler again.
    fw::setLaunchHandlerForTesting({});
    EXPECT_EQ(launched, QStringList{path});
}

TEST(FolderItem, Delete)
{
    TempFolder temp;
    const auto file = fw::FolderItem::fromPath(temp.write(QStringLiteral("gone.txt"), "x"));
    // Deleting an item that is already gone is not an error; a folder that still has files in it
    // throws.
    file->Delete();
    EXPECT_FALSE(file->Exists());
    EXPECT_NO_THROW(file->Delete());
    temp.write(QStringLiteral("full/x"), "x");
    EXPECT_THROW(fw::FolderItem::fromPath(temp.file(QStringLiteral("full")))->Delete(), fw::IOError);
}

TEST(SpecialFolder, StandardFolders)
{
    // test_main points HOME and XDG_CONFIG_HOME at a temporary folder.
    EXPECT_EQ(fw::SpecialFolder::Preferences()->NativePath(),
              QDir::cleanPath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    // No Desktop or Documents folder in the temporary home: the home folder serves.
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The home fallback is checked only where the system has no Desktop folder.
    if (!QFileInfo(desktop).isDir()) {
        EXPECT_EQ(fw::SpecialFolder::Desktop()->NativePath(), home);
    }
    // Once a Documents folder exists in the home, it is the one returned, matching the standard
    // location.
    QDir(home).mkpath(QStringLiteral("Documents"));
    EXPECT_TRUE(fw::SpecialFolder::Documents()->Directory());
    EXPECT_EQ(fw::SpecialFolder::Documents()->NativePath(),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

} // namespace
