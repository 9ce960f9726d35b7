/*
 * Drives the main window through a gallery run and reads back what it wrote. makeGallery records
 * launches instead of opening them, fills the window's controls in a user's order, queues the
 * folder answer and presses the make button. The other helpers pull links and refresh targets out
 * of page text.
 */
#include "support/gallery.h"

#include "framework/folderitem.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace testing_support {

QString writePictureFolder(const TempFolder& dir, const QString& name, int count)
{
    const QString folder = dir.makeFolder(name);
    for (int i = 0; i < count; ++i)
        dir.writePicture(name + QStringLiteral("/%1.jpg").arg(QChar(u'a' + i)), {640, 480}, "JPEG",
                         QColor::fromHsv((i * 67) % 360, 200, 220));
    return folder;
}

GalleryResult makeGallery(const GalleryRequest& request)
{
    startedApp();
    closeAllWindows();
    Window1Class* w = Window1.get();
    GalleryResult result;
    // The recorder captures result by reference, so RestoreLaunch removes it on every exit,
    // including a throw, before result goes out of scope.
    fw::setLaunchHandlerForTesting([&result](const QString& path) {
        result.launched << path;
        return true;
    });
    struct RestoreLaunch {
        ~RestoreLaunch() { fw::setLaunchHandlerForTesting({}); }
    } restoreLaunch;

    if (!w->dropPaths({request.pictures}))
        throw std::runtime_error("the picture folder was not taken");
    w->galleryTitle->setText(request.title);
    // Description i goes to row i and is saved before the next row is selected.
    for (int row = 0; row < request.descriptions.size(); ++row) {
        w->selectRow(row);
        w->imageDescription->setText(request.descriptions.at(row));
        w->saveBtn->Push();
    }
    if (request.turnedRow >= 0) {
        w->selectRow(request.turnedRow);
        w->rotateBtn->Push();
    }
    // Counting the boxes first keeps only those shown by this press in result.messages.
    const auto before = scriptedDialogs().messageBoxes.size();
    scriptedDialogs().folderAnswers.push_back(request.gallery);
    w->makeBtn->Push();
    QApplication::processEvents();

    const QStringList texts = scriptedDialogs().messageTexts();
    result.messages = texts.mid(static_cast<qsizetype>(before));
    return result;
}

QStringList linksOf(const QString& html)
{
    // Group 1 holds a double-quoted value and group 2 a single-quoted one; unquoted values are not
    // matched.
    static const QRegularExpression attribute(QString::fromLatin1(R"re((?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // capturedStart(1) is -1 when the single-quoted branch matched, so group 2 is taken then.
        links << (match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2));
    }
    return links;
}

QString refreshTargetOf(const QString& html)
{
    // The tag matches only with double quotes and http-equiv before content; the delay before ';'
    // is skipped.
    static const QRegularExpression refresh(
        QString::fromLatin1(R"re(<meta\s+http-equiv="refresh"\s+content="[^";]*;\s*URL=([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = refresh.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace testing_support
