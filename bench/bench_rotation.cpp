// Times the quarter turn of a 24-megapixel picture (6000 x 4000).
#include "bench_support.h"
#include "picturelist/rotation.h"

#include <malloc.h>

int main()
{
    constexpr int width = 6000;
    constexpr int height = 4000;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    const auto source = std::make_shared<fw::Picture>(std::move(image));

    fw::PicturePtr turned;
    constexpr int runs = 7;
    // The first touch of a new 96 MB picture's pages is part of every turn; on some virtual machines it
    // costs more than the copy itself. Both are shown, then the turn alone with memory that the heap
    // keeps (already touched).
    print("new 24 MP picture, every pixel written once:", timed(runs, [] {
              QImage fresh(height, width, QImage::Format_RGB32);
              fresh.fill(0u);
          }));
    print("rotate90cw4 6000x4000 (24 MP):", timed(runs, [&] { turned = Module1::rotate90cw4(source); }));
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    turned.reset();
    turned = Module1::rotate90cw4(source);
    print("rotate90cw4, pages already touched (heap reuse):", timed(runs, [&] {
              turned.reset();
              turned = Module1::rotate90cw4(source);
          }));
    const bool right = turned->Width() == height && turned->Height() == width
        && turned->image().pixel(height - 1, 0) == source->image().pixel(0, 0);
    std::printf("result %dx%d %s\n", turned->Width(), turned->Height(), right ? "checked" : "WRONG");
    return right ? 0 : 1;
}
