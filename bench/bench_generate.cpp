// Times saving a web gallery (slide 1280, thumbnail 200, JPEG quality 80) through the real command of
// the window, against a floor made of Qt alone: each file read once by QImageReader at the DCT scale
// that covers the slide, both sizes fitted by QImage's smooth scaling and written by QImageWriter, on a
// QThreadPool of every core. Prints pictures per second, the ratio of each round, the peak memory of the
// run, and the sharpness of each slide and thumbnail: its PSNR against a Lanczos resize of the full
// decode (ImageMagick, kept lossless in memory), beside libvips's vipsthumbnail and GraphicsMagick's
// `gm convert -size ... -resize` at the same quality where they are installed, with the files' sizes.
//
//   bench_generate make-noisy FOLDER [pictures]   noisy 24 MP camera-like photos (32 by default)
//   bench_generate make-mixed FOLDER [pictures]   real-looking photos of mixed sizes and codings (32)
//   bench_generate run FOLDER [rounds] [--no-quality] [--no-peers]
//                                                 the command, the floor and the peers on FOLDER/*.jpg
//   bench_generate [pictures]                     make-noisy in a temporary folder, then run
#include "app/app.h"
#include "app/startup.h"
#include "bench_support.h"
#include "framework/dialogs.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <sys/resource.h>

namespace {

// The longest sides in pixels of the two outputs; the window's sliders, the floor and the peers
// all use them, so every tool makes pictures within the same bounds.
constexpr int slideSide = 1280;
constexpr int thumbSide = 200;
constexpr int quality = 80;
// The level of the settings whose encoder quality is 80 (between 512 for 70 and 768 for 85).
const QString qualityLevel = QStringLiteral("683");

// Smooth light with strong sensor noise: encodes to about 10 MB at quality 90, as a camera's photo does.
QImage noisyPhoto(int width, int height, unsigned seed)
{
    // Each pixel takes one draw from the generator, and the three channels' grain comes from its
    // low 18 bits, six bits a channel.
    QImage image(width, height, QImage::Format_RGB32);
    std::minstd_rand random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned noise = random();
            // Six bits minus 32 give grain from -32 to 31 on each channel.
            const auto grain = [noise](int shift) { return int((noise >> shift) & 63) - 32; };
            // Before grain and clamping to 0..255, red ramps left to right from 40 to 219 and
            // green top to bottom from 50 to 209.
            const int r = std::clamp(x * 180 / width + 40 + grain(0), 0, 255);
            const int g = std::clamp(y * 160 / height + 50 + grain(6), 0, 255);
            // Blue steps through 60, 120 and 180 in tiles of 300 by 200 pixels, and the seed
            // shifts which tile gets which, so photos made from different seeds differ.
            const int b = std::clamp(((x / 300 + y / 200 + int(seed)) % 3) * 60 + 60 + grain(12), 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// A scene with detail at every scale, as a photograph has: a sky-like gradient, objects with sharp and
// soft edges, fine stripes and leaves-like texture, then a camera's sensor noise.
QImage scenePhoto(int width, int height, unsigned seed)
{
    std::minstd_rand random(seed);
    // Maps one draw linearly onto low..high; each call advances the same generator that makes the
    // noise at the end.
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * (random() - random.min()) / double(random.max() - random.min());
    };
    QImage image(width, height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, QColor::fromHsv(int(uniform(190, 230)), 120, 240));
        sky.setColorAt(0.55, QColor::fromHsv(int(uniform(20, 60)), 60, 200));
        sky.setColorAt(1, QColor::fromHsv(int(uniform(80, 140)), 150, 90));
        painter.fillRect(image.rect(), sky);
        // Positions and sizes are drawn on a 1000-unit grid and then scaled, so a 6000-wide photo
        // gets shapes six times as large as a 1000-wide one; vertical positions scale by the
        // height.
        const double scale = width / 1000.0;
        for (int i = 0; i < 160; ++i) {
            // Every third shape is drawn without antialiasing, which gives hard stepped edges
            // beside the smooth ones.
            painter.setRenderHint(QPainter::Antialiasing, i % 3 != 0);
            const QColor colour = QColor::fromHsv(int(uniform(0, 359)), int(uniform(30, 255)), int(uniform(30, 255)));
            const QRectF box(uniform(-50, 1000) * scale, uniform(-50, 1000) * height / 1000.0,
                             uniform(5, 220) * scale, uniform(5, 220) * scale);
            // The 160 shapes cycle through four cases by i % 4: 0 stripes, 1 a soft radial blob, 2
            // an outlined ellipse and 3 an outlined rectangle.
            if (i % 4 == 0) {
                // fine stripes: the detail that a soft resize loses first
                painter.save();
                painter.setClipRect(box);
                painter.setPen(QPen(colour, uniform(1, 4)));
                const double step = uniform(3, 9);
                // Each line runs from the top edge down and to the left at 45 degrees, so x goes
                // on past the right edge by the box's height to cover the box's right part; the
                // clip trims the lines to the box.
                for (double x = box.left(); x < box.right() + box.height(); x += step)
                    painter.drawLine(QPointF(x, box.top()), QPointF(x - box.height(), box.bottom()));
                // restore drops the clip and pen set after save, so the later shapes are not
                // clipped to this box.
                painter.restore();
            } else if (i % 4 == 1) {
                QRadialGradient soft(box.center(), box.width() / 2);
                soft.setColorAt(0, colour);
                // Fading to transparent gives a blob with no edge, the soft kind of detail.
                soft.setColorAt(1, Qt::transparent);
                painter.setPen(Qt::NoPen);
                painter.setBrush(soft);
                painter.drawEllipse(box);
            } else {
                painter.setPen(QPen(colour.darker(160), uniform(1, 6)));
                painter.setBrush(colour);
                if (i % 2)
                    painter.drawRect(box);
                else
                    painter.drawEllipse(box);
            }
        }
        // leaves: many small strokes
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int i = 0; i < 20000; ++i) {
            // Strokes fall only in the lower half, under the sky.
            const QPointF at(uniform(0, width), uniform(height * 0.5, height));
            painter.setPen(QPen(QColor::fromHsv(int(uniform(70, 130)), 200, int(uniform(40, 200))), uniform(1, 3)));
            painter.drawLine(at, at + QPointF(uniform(-12, 12), uniform(-12, 12)));
        }
    }
    // The grain is added after the painter has gone out of scope at the end of the block above, so
    // painting and direct scanline writes never overlap.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned noise = random();
            // Four bits minus 8 give grain from -8 to 7, milder than noisyPhoto's.
            const auto grain = [noise](int shift) { return int((noise >> shift) & 15) - 8; };
            line[x] = qRgb(std::clamp(qRed(line[x]) + grain(0), 0, 255), std::clamp(qGreen(line[x]) + grain(4), 0, 255),
                           std::clamp(qBlue(line[x]) + grain(8), 0, 255));
        }
    }
    return image;
}

// One kind of mixed photo: its size, the sampling string handed to writeJpeg, progressive or
// baseline coding, the encoder quality and a label.
struct PhotoKind {
    int width, height;
    const char* sampling;
    bool progressive;
    int quality;
    const char* label;
};

// Costly and cheap photos interleaved.
const PhotoKind mixedKinds[] = {
    {5120, 2880, "1x1,1x1,1x1", true, 92, "5120x2880 prog 4:4:4"},
    {2560, 1600, "2x2,1x1,1x1", false, 85, "2560x1600 base 4:2:0"},
    {6000, 4000, "2x1,1x1,1x1", false, 90, "6000x4000 base 4:2:2"},
    {2560, 1600, "2x2,1x1,1x1", true, 85, "2560x1600 prog 4:2:0"},
    {5120, 2880, "1x1,1x1,1x1", false, 90, "5120x2880 base 4:4:4"},
    {3000, 4000, "2x1,1x1,1x1", true, 90, "3000x4000 prog 4:2:2"},
    {2560, 1600, "1x1,1x1,1x1", false, 90, "2560x1600 base 4:4:4"},
    {6000, 4000, "2x2,1x1,1x1", true, 92, "6000x4000 prog 4:2:0"},
};

// Makes the photos on every core.
int makeFolder(const QString& folder, int count, bool mixed)
{
    QDir().mkpath(folder);
    // next hands out indices across threads, and each value of next++ goes to one thread only, so
    // each distinct photo is made once; failed counts the files that could not be written or
    // copied.
    std::atomic<int> next{0}, failed{0};
    std::vector<std::thread> makers;
    // With noisy photos at most 8 are encoded and the rest are copies; mixed photos are each
    // encoded, with kind and seed following the index.
    const int distinct = mixed ? count : std::min(count, 8);
    // hardware_concurrency may answer 0, so at least one maker thread is started.
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        makers.emplace_back([&] {
            for (int i = next++; i < distinct; i = next++) {
                const QString path = QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
                bool ok;
                if (mixed) {
                    // The kind is the index modulo the eight kinds: photo 9 gets the second kind,
                    // 2560x1600 baseline 4:2:0 at 85, with seed 10.
                    const PhotoKind& kind = mixedKinds[std::size_t(i) % std::size(mixedKinds)];
                    ok = writeJpeg(scenePhoto(kind.width, kind.height, unsigned(i + 1)), path, kind.quality,
                                   kind.sampling, kind.progressive);
                } else {
                    QImageWriter writer(path, "jpeg");
                    writer.setQuality(90);
                    // Seeds start at 1, so photo_000 uses seed 1.
                    ok = writer.write(noisyPhoto(6000, 4000, unsigned(i + 1)));
                }
                if (!ok) {
                    std::fprintf(stderr, "%s cannot be written\n", qPrintable(path));
                    ++failed;
                }
            }
        });
    for (std::thread& maker : makers)
        maker.join();
    // The copies are made after the makers have joined, so every source exists: with 32 noisy
    // photos, photo_010 is copied from photo_002 (10 % 8).
    for (int i = distinct; i < count; ++i)
        if (!QFile::copy(QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(i % distinct, 3, 10, QLatin1Char('0'))),
                         QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0')))))
            ++failed;
    std::printf("%d photos in %s\n", count, qPrintable(folder));
    // Exit status 1 if any file failed to be written or copied.
    return failed ? 1 : 0;
}

// Peak resident memory of the process in MB since the last reset.
double peakMB() { return std::max(0L, statusKiB("VmHWM:")) / 1024.0; }

// The processor time of the process so far, user and system apart, in seconds.
std::pair<double, double> cpuSeconds()
{
    // Zero-initialised, so the fields hold zeros should getrusage not fill them.
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Turns a timeval into seconds: 2 s and 500000 microseconds give 2.5.
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Answers the folder chooser with the gallery folder and notes any message.
class BenchDialogs final : public fw::DialogProvider {
public:
    // What selectFolder answers; runBench sets it to the gallery folder before the first round.
    QString folder;
    QStringList messages;
    int messageBox(const fw::MessageBoxRequest& request) override
    {
        // Any message counts as a failed run, because runBench stops the bench when this list is
        // not empty after a round.
        messages << request.text;
        // Answers 1 straight away, so the run goes on without a user.
        return 1;
    }
    fw::MessageDialogButton messageDialog(const fw::MessageDialogRequest&) override
    {
        // Every message dialog is answered with Cancel.
        return fw::MessageDialogButton::Cancel;
    }
    // No file is ever chosen for opening or saving.
    std::optional<QString> openFile(const fw::OpenDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const fw::SaveDialogRequest&) override { return std::nullopt; }
    std::optional<QString> selectFolder(const fw::FolderDialogRequest&) override { return folder; }
    std::optional<QColor> selectColor(const QColor&, const QString&) override { return std::nullopt; }
};

// The floor: Qt's reader at the DCT scale that covers the slide, smooth scaling, Qt's writer.
void floorRun(const QStringList& paths, const QString& out)
{
    // One task per photo on a local pool; waitForDone at the end keeps paths and out alive for the
    // tasks, which capture them by reference.
    QThreadPool pool;
    for (int i = 0; i < paths.size(); ++i)
        pool.start([&paths, &out, i] {
            QImageReader reader(paths[i]);
            const QSize size = reader.size();
            int denominator = 8;
            // Halves the DCT denominator from 8 until the reduced longer side reaches slideSide: a
            // 6000x4000 file stops at 4 (1500 px), a 2560x1600 one at 2 (1280 px), and a file
            // under 1280 px at 1.
            while (denominator > 1 && std::max(size.width(), size.height()) / denominator < slideSide)
                denominator /= 2;
            reader.setScaledSize(size / denominator);
            const QImage image = reader.read();
            // Both sizes come from the one reduced decode; thumbnails go to t_i.jpg and slides to
            // s_i.jpg, where i is the photo's index in paths.
            for (const auto& [side, prefix] : {std::pair(thumbSide, "t_"), std::pair(slideSide, "s_")}) {
                QImageWriter writer(QStringLiteral("%1/%2%3.jpg").arg(out, QLatin1String(prefix)).arg(i), "jpeg");
                writer.setQuality(quality);
                writer.write(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
        });
    pool.waitForDone();
}

// Runs a command line tool on each file, as many at once as there are cores; answers the seconds, or -1
// when the tool is not installed.
double peerRun(const QString& tool, const QStringList& paths, const std::function<QStringList(int)>& arguments)
{
    // findExecutable searches the PATH and answers an empty string when the tool is absent.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    QThreadPool pool;
    for (int i = 0; i < paths.size(); ++i)
        pool.start([&, i] {
            QProcess process;
            process.start(program, arguments(i));
            process.waitForFinished(-1);
        });
    pool.waitForDone();
    return timer.nsecsElapsed() / 1e9;
}

// The picture's pixels as RGB, 8 bits per channel.
std::vector<uchar> rgbOf(const QImage& image)
{
    // Only width * 3 bytes of each scanline are copied, leaving out any padding at the end of a
    // row, so the vector is tightly packed and lines up byte for byte with the reference.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<uchar> out;
    for (int y = 0; y < rgb.height(); ++y)
        out.insert(out.end(), rgb.constScanLine(y), rgb.constScanLine(y) + std::size_t(rgb.width()) * 3);
    return out;
}

// The Lanczos references of one photo, made from its full decode at each size asked for.
class Reference {
public:
    // Magick::Image reads and fully decodes the file here, once; every size is resized from this
    // decode.
    explicit Reference(const QString& path) : full_(path.toStdString()) {}
    // Resizes on the first request for a size and caches the result, so each size of one photo is
    // made once however many outputs are scored at it; the returned reference stays valid, since
    // std::map entries do not move.
    const std::vector<uchar>& at(QSize size)
    {
        const auto key = std::pair(size.width(), size.height());
        auto found = sized_.find(key);
        if (found == sized_.end()) {
            Magick::Image resized = full_;
            resized.filterType(Magick::LanczosFilter);
            Magick::Geometry geometry(std::size_t(size.width()), std::size_t(size.height()));
            // aspect(true) resizes to exactly the width and height asked, ignoring the original
            // ratio, so the reference matches the written file's size pixel for pixel.
            geometry.aspect(true);
            resized.resize(geometry);
            std::vector<uchar> pixels(std::size_t(size.width()) * std::size_t(size.height()) * 3);
            // Writes the pixels out as packed 8-bit RGB, the same layout that rgbOf gives.
            resized.write(0, 0, std::size_t(size.width()), std::size_t(size.height()), "RGB", Magick::CharPixel,
                          pixels.data());
            found = sized_.emplace(key, std::move(pixels)).first;
        }
        return found->second;
    }

private:
    Magick::Image full_;
    std::map<std::pair<int, int>, std::vector<uchar>> sized_;
};

struct Scored {
    // NaN marks a file that could not be read, so the means can skip it.
    double psnr = std::nan("");
    qint64 bytes = 0;
};

// The PSNR of a written JPEG file against the reference at its own size.
Scored score(Reference& reference, const QString& file)
{
    const QImage image(file);
    // A missing or unreadable output scores NaN with a size of 0.
    if (image.isNull())
        return {};
    const std::vector<uchar> pixels = rgbOf(image);
    const std::vector<uchar>& expected = reference.at(image.size());
    double sum = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const double d = double(pixels[i]) - double(expected[i]);
        sum += d * d;
    }
    // Mean squared error over every channel byte.
    const double mse = sum / double(pixels.size());
    // An MSE of 65.025 gives 10 log10(65025 / 65.025) = 30 dB; identical pixels give 99 rather
    // than an infinite value.
    return {mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0, QFileInfo(file).size()};
}

// Sorts a copy; with an even count it answers the upper of the two middle values, so {1, 2, 3, 4}
// gives 3. The vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runBench(const QString& folder, int rounds, bool qualityToo, bool peersToo)
{
    QStringList paths;
    // Sorted by name, so index i in paths follows the file names, and every output below is
    // numbered by that index.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        paths << QDir(folder).filePath(name);
    if (paths.isEmpty()) {
        std::printf("no *.jpg in %s\n", qPrintable(folder));
        return 1;
    }
    // Every file once through the page cache, so that no tool pays for the disk.
    qint64 totalBytes = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            totalBytes += file.readAll().size();
    }
    QTemporaryDir work;
    const QString floorOut = work.filePath(QStringLiteral("floor"));
    QDir().mkpath(floorOut);
    std::printf("%lld photos, %.1f MB in all, %d threads; slide %d, thumbnail %d, quality %d\n",
                static_cast<long long>(paths.size()), totalBytes / 1e6, QThread::idealThreadCount(), slideSide,
                thumbSide, quality);

    // After startup the photos are made rows of the list directly, each with its full path in
    // column 2, rather than through a drop.
    startPictavo();
    for (const QString& path : paths) {
        Window1->ListBox1->AddRow(QFileInfo(path).fileName());
        Window1->ListBox1->setCell(Window1->ListBox1->LastIndex(), 2, path);
    }
    // The command's settings: slide and thumbnail sides, the quality level for 80, and App->opf is
    // reset.
    Window1->Slider1->setValue(slideSide);
    Window1->Slider2->setValue(thumbSide);
    App->jpgQuality = qualityLevel;
    App->opf.reset();
    // The raw pointer is taken before the unique_ptr moves into setDialogProvider, so the bench
    // can still read messages afterwards.
    auto provider = std::make_unique<BenchDialogs>();
    BenchDialogs* dialogs = provider.get();
    const QString gallery = work.filePath(QStringLiteral("gallery"));
    // The folder chooser answers work/gallery, where the scoring below looks for the images and
    // thumbs folders.
    dialogs->folder = gallery;
    fw::setDialogProvider(std::move(provider));

    std::vector<double> runTimes, floorTimes, ratios;
    double runPeak = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from the same selection and cache as a user's would after adding the photos.
        Window1->selectRow(-1);
        QApplication::processEvents();
        // Waits for any work still queued on the global pool, so that work is neither timed in
        // this round nor running beside it.
        QThreadPool::globalInstance()->waitForDone();
        // Resets the peak so that the memory read after the call covers this round's run alone.
        resetPeakKiB();
        QElapsedTimer timer;
        timer.start();
        const auto runStart = cpuSeconds();
        // The wall time and processor time of the run are measured around this call only.
        Window1->makeBtn_Action();
        const double runSeconds = timer.nsecsElapsed() / 1e9;
        const auto runEnd = cpuSeconds();
        runPeak = std::max(runPeak, peakMB());
        if (!dialogs->messages.isEmpty()) {
            std::printf("the run did not complete: %s\n", qPrintable(dialogs->messages.join(QStringLiteral(" | "))));
            return 1;
        }
        // Waits again so that work the run left on the global pool does not share the cores with
        // the floor.
        QThreadPool::globalInstance()->waitForDone();
        timer.restart();
        const auto floorStart = cpuSeconds();
        floorRun(paths, floorOut);
        const double floorSeconds = timer.nsecsElapsed() / 1e9;
        const auto floorEnd = cpuSeconds();
        runTimes.push_back(runSeconds);
        floorTimes.push_back(floorSeconds);
        // A ratio above 1 means the command was slower than the floor in that round.
        ratios.push_back(runSeconds / floorSeconds);
        std::printf("round %d: run %6.2f s (%5.1f pictures/s), floor %6.2f s (%5.1f pictures/s), run/floor %.2f\n",
                    round + 1, runSeconds, paths.size() / runSeconds, floorSeconds, paths.size() / floorSeconds,
                    runSeconds / floorSeconds);
        std::printf("         processor time: run %.2f s user + %.2f s system, floor %.2f s user + %.2f s system\n",
                    runEnd.first - runStart.first, runEnd.second - runStart.second, floorEnd.first - floorStart.first,
                    floorEnd.second - floorStart.second);
    }
    // The best ratio is the smallest, the round in which the command came closest to the floor.
    std::printf("median: run %.2f s, floor %.2f s, run/floor %.2f (best %.2f); peak memory of the run %.0f MB\n",
                median(runTimes), median(floorTimes), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                runPeak);

    // Returning here also skips the quality table, so --no-peers leaves out both.
    if (!peersToo)
        return 0;
    // The peers over the same files, at the same sizes and quality.
    const QString vipsOut = work.filePath(QStringLiteral("vips"));
    const QString gmOut = work.filePath(QStringLiteral("gm"));
    QDir().mkpath(vipsOut);
    QDir().mkpath(gmOut);
    // vipsthumbnail takes -s for the bounding size, and the [Q=...] suffix on the output name sets
    // the JPEG quality.
    const auto vipsArguments = [&](int i, int side, const char* prefix) {
        return QStringList{paths[i], QStringLiteral("-s"), QString::number(side), QStringLiteral("-o"),
                           QStringLiteral("%1/%2%3.jpg[Q=%4]").arg(vipsOut, QLatin1String(prefix)).arg(i).arg(quality)};
    };
    const auto gmArguments = [&](int i, int side, const char* prefix) {
        // -size before the input lets gm's JPEG reader decode at a reduced scale, and -resize fits
        // the picture within side by side, keeping its ratio.
        const QString box = QStringLiteral("%1x%1").arg(side);
        return QStringList{QStringLiteral("convert"), QStringLiteral("-size"), box, paths[i], QStringLiteral("-resize"),
                           box, QStringLiteral("-quality"), QString::number(quality),
                           QStringLiteral("%1/%2%3.jpg").arg(gmOut, QLatin1String(prefix)).arg(i)};
    };
    const double floorMedian = median(floorTimes);
    for (const auto& [tool, arguments] :
         {std::pair(QStringLiteral("vipsthumbnail"), std::function<QStringList(int, int, const char*)>(vipsArguments)),
          std::pair(QStringLiteral("gm"), std::function<QStringList(int, int, const char*)>(gmArguments))}) {
        // one process per size, as each tool makes one picture per call
        const double seconds =
            peerRun(tool, paths, [&](int i) { return arguments(i, slideSide, "s_"); })
            + peerRun(tool, paths, [&](int i) { return arguments(i, thumbSide, "t_"); });
        // seconds sums the two passes; an absent tool answers -1 for each, so a sum below 0 means
        // not installed.
        if (seconds < 0)
            std::printf("%s: not installed, left out\n", qPrintable(tool));
        else
            std::printf("%-13s %6.2f s (%5.1f pictures/s), /floor %.2f (two calls a photo)\n", qPrintable(tool),
                        seconds, paths.size() / seconds, seconds / floorMedian);
    }
    if (!qualityToo)
        return 0;

    // Sharpness against the Lanczos resize of each full decode.
    std::printf("\nPSNR in dB against a Lanczos resize of the full decode (file size in KB)\n");
    // Columns 0 to 3 are slides and 4 to 7 thumbnails, each in the order pictavo, vips, gm, floor,
    // the order of scores below.
    std::printf("%-34s | %-16s %-16s %-16s %-16s | %-14s %-14s %-14s %-14s\n", "photo", "slide: pictavo", "vips", "gm",
                "floor", "thumb: pictavo", "vips", "gm", "floor");
    // Adds up PSNR over the readable files only; a column with none has a NaN mean.
    struct Sum {
        double psnr = 0;
        int count = 0;
        void add(const Scored& s)
        {
            if (!std::isnan(s.psnr)) {
                psnr += s.psnr;
                ++count;
            }
        }
        double mean() const { return count ? psnr / count : std::nan(""); }
    };
    std::array<Sum, 8> sums;
    // A gap is the better peer's PSNR minus the command's; the largest over all photos is kept,
    // starting from -99.
    double worstSlideGap = -99, worstThumbGap = -99;
    for (int i = 0; i < paths.size(); ++i) {
        Reference reference(paths[i]);
        // The gallery's files are looked up as picture_NNN.jpg by the same index as paths.
        const QString name = QStringLiteral("picture_%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        const Scored scores[8] = {
            score(reference, gallery + QStringLiteral("/images/") + name),
            score(reference, QStringLiteral("%1/s_%2.jpg").arg(vipsOut).arg(i)),
            score(reference, QStringLiteral("%1/s_%2.jpg").arg(gmOut).arg(i)),
            score(reference, QStringLiteral("%1/s_%2.jpg").arg(floorOut).arg(i)),
            score(reference, gallery + QStringLiteral("/thumbs/") + name),
            score(reference, QStringLiteral("%1/t_%2.jpg").arg(vipsOut).arg(i)),
            score(reference, QStringLiteral("%1/t_%2.jpg").arg(gmOut).arg(i)),
            score(reference, QStringLiteral("%1/t_%2.jpg").arg(floorOut).arg(i)),
        };
        // Only the header is read, for the size printed beside the name.
        QImageReader header(paths[i]);
        std::printf("%-34s |", qPrintable(QStringLiteral("%1 %2x%3").arg(QFileInfo(paths[i]).fileName())
                                              .arg(header.size().width())
                                              .arg(header.size().height())));
        for (int k = 0; k < 8; ++k) {
            sums[std::size_t(k)].add(scores[k]);
            // Slide sizes print in whole KB and thumbnail sizes to one decimal.
            std::printf(k < 4 ? " %6.2f (%5.0f)  " : " %5.2f (%4.1f)  ", scores[k].psnr, scores[k].bytes / 1e3);
            if (k == 3)
                std::printf("|");
        }
        std::printf("\n");
        // Takes the higher of the two peers, or the other one where one is NaN; both NaN give NaN,
        // which std::max below leaves out, since a comparison with NaN is false.
        const auto better = [](double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); };
        worstSlideGap = std::max(worstSlideGap, better(scores[1].psnr, scores[2].psnr) - scores[0].psnr);
        worstThumbGap = std::max(worstThumbGap, better(scores[5].psnr, scores[6].psnr) - scores[4].psnr);
    }
    std::printf("%-34s |", "mean");
    for (std::size_t k = 0; k < 8; ++k)
        std::printf(k < 4 ? " %6.2f          " : " %5.2f          ", sums[k].mean());
    std::printf("\n");
    // The same choice as better, made over the column means.
    const auto betterPeer = [&](std::size_t vips, std::size_t gm) {
        const double a = sums[vips].mean(), b = sums[gm].mean();
        return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b);
    };
    // A positive number means the command's pictures score that many dB below the better peer.
    std::printf("slides: mean %.2f dB below the better peer, worst photo %.2f dB below\n",
                betterPeer(1, 2) - sums[0].mean(), worstSlideGap);
    std::printf("thumbnails: mean %.2f dB below the better peer, worst photo %.2f dB below\n",
                betterPeer(5, 6) - sums[4].mean(), worstThumbGap);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHome(home.path());
    QApplication application(argc, argv);
    // Magick++ is initialised before any Reference reads a photo.
    Magick::InitializeMagick(nullptr);
    // The program name is dropped, so value(0) is the mode; value answers an empty string when no
    // argument was given.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QStringLiteral("make-noisy") || mode == QStringLiteral("make-mixed")) {
        // A make mode without a folder exits with 2; the count defaults to 32 and is at least 1.
        if (arguments.size() < 2)
            return 2;
        return makeFolder(arguments[1], std::max(1, arguments.value(2, QStringLiteral("32")).toInt()),
                          mode == QStringLiteral("make-mixed"));
    }
    if (mode == QStringLiteral("run")) {
        if (arguments.size() < 2)
            return 2;
        // Rounds default to 3 and are at least 1; the flags may stand anywhere after the folder.
        const int rounds = std::max(1, arguments.value(2, QStringLiteral("3")).toInt());
        return runBench(arguments[1], rounds, !arguments.contains(QStringLiteral("--no-quality")),
                        !arguments.contains(QStringLiteral("--no-peers")));
    }
    // Any other first argument is read as a picture count: none gives 100, and text that is not a
    // number gives 0 and so 1.
    const int count = std::max(1, mode.isEmpty() ? 100 : mode.toInt());
    const QString folder = home.filePath(QStringLiteral("photos"));
    if (makeFolder(folder, count, false) != 0)
        return 1;
    // One round in the temporary home, without peers or quality.
    return runBench(folder, 1, false, false);
}
