// Times saving a web gallery of 24-megapixel camera JPEGs (6000x4000, quality 90, noisy) with the default
// sizes (slide 1280, thumbnail 200): the whole run of the command, against the floor (the same decoding,
// fitting and encoding of both sizes over the same files on every core, without window, selection or
// files written) and against the single-threaded form of the run's work. Prints pictures per second and
// the peak memory of the run.
//
//   bench_generate [pictures]        (100 by default; run under `taskset -c 0` for one core)
#include "app/app.h"
#include "app/startup.h"
#include "bench_support.h"
#include "framework/dialogs.h"
#include "generator/slides.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

// Smooth light with strong sensor noise: encodes to about 10 MB at quality 90, as a camera's photo does.
QImage noisyPhoto(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::minstd_rand random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned noise = random();
            const auto grain = [noise](int shift) { return int((noise >> shift) & 63) - 32; };
            const int r = std::clamp(x * 180 / width + 40 + grain(0), 0, 255);
            const int g = std::clamp(y * 160 / height + 50 + grain(6), 0, 255);
            const int b = std::clamp(((x / 300 + y / 200 + int(seed)) % 3) * 60 + 60 + grain(12), 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Peak resident memory of the process in MB since the last reset.
double peakMB() { return std::max(0L, statusKiB("VmHWM:")) / 1024.0; }

// Answers the folder chooser with the gallery folder and notes any message.
class BenchDialogs final : public fw::DialogProvider {
public:
    QString folder;
    QStringList messages;
    int messageBox(const fw::MessageBoxRequest& request) override
    {
        messages << request.text;
        return 1;
    }
    fw::MessageDialogButton messageDialog(const fw::MessageDialogRequest&) override
    {
        return fw::MessageDialogButton::Cancel;
    }
    std::optional<QString> openFile(const fw::OpenDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const fw::SaveDialogRequest&) override { return std::nullopt; }
    std::optional<QString> selectFolder(const fw::FolderDialogRequest&) override { return folder; }
    std::optional<QColor> selectColor(const QColor&, const QString&) override { return std::nullopt; }
};

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir home;
    useHome(home.path());
    QApplication application(argc, argv);

    // A few different photos, copied to make the list.
    const int distinct = std::min(count, 8);
    std::vector<std::thread> makers;
    for (int i = 0; i < distinct; ++i)
        makers.emplace_back([&home, i] {
            QImageWriter writer(home.filePath(QStringLiteral("photo_%1.jpg").arg(i)), "jpeg");
            writer.setQuality(90);
            writer.write(noisyPhoto(6000, 4000, unsigned(i + 1)));
        });
    for (std::thread& maker : makers)
        maker.join();
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = home.filePath(QStringLiteral("photo_%1.jpg").arg(i));
        if (i >= distinct && !QFile::copy(home.filePath(QStringLiteral("photo_%1.jpg").arg(i % distinct)), path))
            return 1;
        paths << path;
    }
    std::printf("%d pictures of 6000x4000, %.1f MB each, %d threads\n", count,
                QFileInfo(paths.front()).size() / 1e6, QThread::idealThreadCount());

    startPictavo();
    for (const QString& path : paths) {
        Window1->ListBox1->AddRow(QFileInfo(path).fileName());
        Window1->ListBox1->setCell(Window1->ListBox1->LastIndex(), 2, path);
    }
    Window1->Slider1->setValue(1280);
    Window1->Slider2->setValue(200);
    auto provider = std::make_unique<BenchDialogs>();
    BenchDialogs* dialogs = provider.get();
    dialogs->folder = home.filePath(QStringLiteral("gallery"));
    fw::setDialogProvider(std::move(provider));

    const double before = peakMB();
    resetPeakKiB();
    const double baseline = peakMB();
    QElapsedTimer timer;
    timer.start();
    Window1->makeBtn_Action();
    const double runSeconds = timer.nsecsElapsed() / 1e9;
    const double runPeak = peakMB();
    if (!dialogs->messages.isEmpty()) {
        std::printf("the run did not complete: %s\n", qPrintable(dialogs->messages.join(QStringLiteral(" | "))));
        return 1;
    }

    const std::vector<PictureRow> rows = readRows(*Window1->ListBox1);
    const Gallery::Sizes sizes{200, 1280};
    const int quality = Gallery::jpegQuality(App->jpgQuality);
    timer.restart();
    QThreadPool pool;
    for (const PictureRow& row : rows)
        pool.start([&row, sizes, quality] { Gallery::makeRowPictures(row, sizes, quality); });
    pool.waitForDone();
    const double floorSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    const QString serial = home.filePath(QStringLiteral("serial"));
    QDir().mkpath(serial);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Gallery::RowPictures made = Gallery::makeRowPictures(rows[i], sizes, quality);
        Gallery::writeFile(serial + QStringLiteral("/t_") + Gallery::pictureFileName(qint64(i)), made.thumbnailJPEG);
        Gallery::writeFile(serial + QStringLiteral("/s_") + Gallery::pictureFileName(qint64(i)), made.slideJPEG);
    }
    const double serialSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("run (the command, all of it)      %7.2f s  %6.1f pictures/s\n", runSeconds, count / runSeconds);
    std::printf("floor (decode, fit, encode)       %7.2f s  %6.1f pictures/s\n", floorSeconds, count / floorSeconds);
    std::printf("single-threaded form of the work  %7.2f s  %6.1f pictures/s\n", serialSeconds, count / serialSeconds);
    std::printf("run / floor %.2f, run / single-threaded %.2f\n", runSeconds / floorSeconds, runSeconds / serialSeconds);
    std::printf("peak memory during the run %.0f MB (%.0f MB before it; %.0f MB while the photos were made)\n", runPeak,
                baseline, before);
    return 0;
}
