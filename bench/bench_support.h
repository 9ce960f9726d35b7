#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <Magick++.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Smooth gradients with a camera's sensor noise in each channel (up to `noise` levels either way): as
// costly to decode as a camera's JPEG (a 6000 x 4000 one, written by writeCameraJpeg, is about 10 MB).
inline QImage photoLike(int width, int height, int noise = 12)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const auto grain = [&](int shift) { return int((seed >> shift) % quint32(2 * noise + 1)) - noise; };
            const int r = x * 200 / width + 30 + grain(3);
            const int g = y * 180 / height + 40 + grain(11);
            const int b = ((x / 40 + y / 30) % 2 ? 150 : 90) + grain(19);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// Writes the picture as a JPEG file of the given coding through ImageMagick: its quality, its chroma
// sampling factors ("1x1,1x1,1x1" for 4:4:4, "2x1,1x1,1x1" for 4:2:2, "2x2,1x1,1x1" for 4:2:0) and
// whether it is progressive (which Qt's own writer can do none of).
inline bool writeJpeg(const QImage& picture, const QString& path, int quality, const char* sampling, bool progressive)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<uchar> packed;
    packed.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        packed.insert(packed.end(), rgb.constScanLine(y), rgb.constScanLine(y) + std::size_t(rgb.width()) * 3);
    try {
        Magick::InitializeMagick(nullptr);
        Magick::Image image(std::size_t(rgb.width()), std::size_t(rgb.height()), "RGB", Magick::CharPixel, packed.data());
        image.quality(std::size_t(quality));
        image.defineValue("jpeg", "sampling-factor", sampling);
        image.interlaceType(progressive ? Magick::PlaneInterlace : Magick::NoInterlace);
        image.magick("JPEG");
        image.write(path.toStdString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes the picture as a camera does: JPEG of quality 90 without chroma subsampling.
inline bool writeCameraJpeg(const QImage& picture, const QString& path)
{
    return writeJpeg(picture, path, 90, "1x1,1x1,1x1", false);
}

// Keeps the user's configuration out of a benchmark that starts the application: its home is the
// given folder. Call before making the QApplication.
inline void useHome(const QString& home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the work several times and answers its best, median and worst time in milliseconds.
struct Figures {
    double best, median, worst;
};

inline Figures timed(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// The same for work that measures the part that counts itself, answering milliseconds.
inline Figures measured(int runs, const std::function<double()>& work)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run)
        ms.push_back(work());
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

inline double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

inline void print(const char* what, const Figures& f)
{
    std::printf("%-58s best %7.1f ms, median %7.1f ms, worst %7.1f ms\n", what, f.best, f.median, f.worst);
}


// A memory figure of the process from /proc/self/status in KiB ("VmHWM:" the peak, "VmRSS:" now), or -1.
inline long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Starts the peak memory figure anew from the memory in use now.
inline void resetPeakKiB() { std::ofstream("/proc/self/clear_refs") << "5"; }
