// Times the picture test used when a folder of photos is added, the full open of one photo, and its
// reduced opens by the usual decoder and by the threaded one; then, for photos of several kinds, the
// reduced open on every core against libjpeg's own scaled decode of the file.
// Usage: bench_open [number of 24-megapixel JPEG files, default 100] [runs of each scaled decode, default 7]
#include "framework/jpegdecoder.h"
#include "framework/picture.h"
#include "bench_support.h"
#include "support/libjpeg_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // atoi answers 0 for text, so an unparsable count becomes 1; no argument gives 100.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    std::printf("writing %d camera-like 6000x4000 JPEG files...\n", count);
    qint64 bytes = 0;
    {
        // One photo is encoded and the others are copies of it, so every file has the same bytes
        // and the same cost.
        const QString model = folder.filePath(QStringLiteral("photo_0000.jpg"));
        if (!writeCameraJpeg(photoLike(6000, 4000), model))
            return 1;
        for (int i = 0; i < count; ++i) {
            const QString path = folder.filePath(QStringLiteral("photo_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (i > 0 && !QFile::copy(model, path))
                return 1;
            // photo_0000's size is added as well, so the average below covers all count files.
            bytes += QFile(path).size();
        }
    }
    QFile first(folder.filePath(QStringLiteral("photo_0000.jpg")));
    first.open(QIODevice::ReadOnly);
    const QByteArray jpeg = first.readAll();
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    };
    // Four entries with a .jpg name that are not pictures: text, the first half of a real file, an
    // empty file and a folder; the printed expectation counts only the real photos, so each of
    // these should be turned down.
    write(QStringLiteral("notes.jpg"), "not a picture\n");
    write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    write(QStringLiteral("empty.jpg"), {});
    QDir(folder.path()).mkdir(QStringLiteral("folder.jpg"));
    std::printf("average file %.1f MB\n", double(bytes) / count / 1e6);

    resetPeakKiB();
    // Every entry is listed, the folder included, so the test meets each of the bad cases.
    const QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    int pictures = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString& name : names)
        pictures += fw::Picture::opensAsPicture(folder.filePath(name)) ? 1 : 0;
    const double testMs = timer.nsecsElapsed() / 1e6;
    // Dividing by max(1, pictures) keeps the time per picture finite when nothing opened.
    std::printf("opensAsPicture: %d entries, %d pictures (expected %d), %.0f ms in all, %.1f ms per picture, "
                "peak RSS %ld KiB\n",
                int(names.size()), pictures, count, testMs, testMs / std::max(1, pictures), statusKiB("VmHWM:"));

    resetPeakKiB();
    timer.restart();
    const fw::PicturePtr picture = fw::Picture::open(first.fileName());
    const double openMs = timer.nsecsElapsed() / 1e6;
    std::printf("open: %dx%d in %.1f ms, peak RSS %ld KiB\n", picture ? picture->Width() : 0,
                picture ? picture->Height() : 0, openMs, statusKiB("VmHWM:"));

    timer.restart();
    const fw::PicturePtr working = fw::Picture::open(first.fileName(), 2400);
    const double workingMs = timer.nsecsElapsed() / 1e6;
    std::printf("open as a working copy of at least 2400 px: %dx%d in %.1f ms\n", working ? working->Width() : 0,
                working ? working->Height() : 0, workingMs);

    const int cores = QThread::idealThreadCount();
    for (const int denominator : {8, 4, 2}) {
        // The longer side at each scale: 750, 1500 and 3000 px for a 6000 px photo.
        const int longer = 6000 / denominator;
        std::printf("open at 1/%d:\n", denominator);
        print("  usual decoder", timed(5, [&] { fw::Picture::open(first.fileName(), longer); }));
        for (const int threads : {1, 2, 4, cores}) {
            const std::string what = "  threaded decoder on " + std::to_string(threads);
            print(what.c_str(), timed(5, [&] {
                      // Decodes from the bytes already in memory, so no file reading is timed
                      // here, unlike with Picture::open.
                      fw::decodeJpegReduced(reinterpret_cast<const uchar*>(jpeg.constData()), jpeg.size(), denominator, threads);
                  }));
        }
        print("  open on every core", timed(5, [&] { fw::Picture::open(first.fileName(), longer, cores); }));
    }

    // The floor: libjpeg reads the file and decodes it at the scale asked, on one thread.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    struct Kind {
        const char* name;
        int width, height, noise, quality, chromaStep;
        bool sharedTables;
    };
    // chromaStep 1 goes with the 4:4:4 names and 2 with the 4:2:0 ones; the shared-tables kinds
    // repeat the noisy kind with that flag set.
    const Kind kinds[] = {{"noisy 4:4:4 q90 24 MP", 6000, 4000, 12, 90, 1, false},
                          {"4:2:0 q85 12 MP", 4000, 3000, 4, 85, 2, false},
                          {"4:2:0 q85 24 MP", 6000, 4000, 4, 85, 2, false},
                          {"shared tables 4:4:4 q90 24 MP", 6000, 4000, 12, 90, 1, true},
                          {"shared tables 4:4:4 q90 3.8 MP", 2400, 1600, 12, 90, 1, true}};
    std::printf("\nscaled open on %d threads against libjpeg's scaled decode (read and decode), median of %d:\n", cores,
                runs);
    std::printf("%-32s %5s %10s %10s %10s %9s\n", "photo", "scale", "libjpeg", "usual", "threaded", "thr/lib");
    bool decoded = true;
    for (const Kind& kind : kinds) {
        // Each kind overwrites the same kind.jpg, so all three timings read the file just written.
        const QString path = folder.filePath(QStringLiteral("kind.jpg"));
        write(QStringLiteral("kind.jpg"), testing_support::libjpegFile(photoLike(kind.width, kind.height, kind.noise),
                                                                       kind.quality, kind.chromaStep, kind.sharedTables));
        for (const int denominator : {2, 4, 8}) {
            const int longer = std::max(kind.width, kind.height) / denominator;
            const Figures floor = timed(runs, [&] {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                // The decode stands before &&, so it runs every time even after a failure; decoded
                // stays false once any decode has failed.
                decoded = !testing_support::libjpegDecode(file.readAll(), denominator).isNull() && decoded;
            });
            const Figures usual = timed(runs, [&] { decoded = fw::Picture::open(path, longer) && decoded; });
            const Figures threaded = timed(runs, [&] { decoded = fw::Picture::open(path, longer, cores) && decoded; });
            // thr/lib below 1 means the threaded open beat libjpeg's scaled decode, with the file
            // read counted on both sides.
            std::printf("%-32s %5s %7.1f ms %7.1f ms %7.1f ms %9.2f\n", kind.name, ("1/" + std::to_string(denominator)).c_str(),
                        floor.median, usual.median, threaded.median, threaded.median / floor.median);
        }
    }
    // Exit 0 needs every real photo recognised, both opens to succeed and every timed decode to
    // succeed.
    return pictures == count && picture && working && decoded ? 0 : 1;
}
