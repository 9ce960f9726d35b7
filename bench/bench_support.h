#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Smooth gradients with grain, roughly as large as a camera's JPEG once encoded.
inline QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const int r = x * 200 / width + 30 + grain;
            const int g = y * 180 / height + 40 + grain;
            const int b = ((x / 40 + y / 30) % 2 ? 150 : 90) + grain;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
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

inline void print(const char* what, const Figures& f)
{
    std::printf("%-58s best %7.1f ms, median %7.1f ms, worst %7.1f ms\n", what, f.best, f.median, f.worst);
}

