#include "framework/filebytes.h"
#include "support/fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

// Memory that held a larger file serves the next read, which gives exactly the new file; memory that
// another holder still shares is never written over.
TEST(FileBytes, ReadingIntoUsedMemoryGivesExactlyTheFileAndSparesSharedCopies)
{
    const TempFolder folder;
    QByteArray large(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 4096);
    const QString largePath = folder.write(QStringLiteral("large.jpg"), large);
    const QString smallPath = folder.write(QStringLiteral("small.jpg"), QByteArray("a small file"));
    const QString emptyPath = folder.write(QStringLiteral("empty.jpg"), QByteArray());

    QByteArray bytes;
    QFile largeFile(largePath);
    ASSERT_TRUE(largeFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fw::readFileBytesInto(largeFile, qint64(1) << 30, bytes));
    EXPECT_EQ(bytes, large);

    const QByteArray held = bytes; // shared, as a reader still holding the last file's bytes would
    QFile smallFile(smallPath);
    ASSERT_TRUE(smallFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fw::readFileBytesInto(smallFile, qint64(1) << 30, bytes));
    EXPECT_EQ(bytes, QByteArray("a small file"));
    EXPECT_EQ(held, large);

    QFile emptyFile(emptyPath);
    ASSERT_TRUE(emptyFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fw::readFileBytesInto(emptyFile, qint64(1) << 30, bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(fw::readFileBytesInto(largeFile, 1024, bytes)); // over the limit
}
