#pragma once

// JPEG files written and read with libjpeg itself, for what Qt's writer cannot choose (the Huffman tables
// of each component, the chroma sampling) and as the plain decoder that others are measured against.
// Header only: the tests and the benchmarks that use it link libjpeg.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace testing_support {

// A JPEG written by libjpeg of `components` samples a pixel in `space`: `configure` changes the coding
// after libjpeg's defaults, `line` answers the samples of each line.
inline QByteArray libjpegCompress(int width, int height, int components, J_COLOR_SPACE space,
                                  const std::function<void(jpeg_compress_struct&)>& configure,
                                  const std::function<const uchar*(int)>& line)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(line(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The picture as a JPEG of that quality, with the chroma of every `chromaStep` x `chromaStep` pixels
// sampled once (1: 4:4:4, 2: 4:2:0). With `sharedTables` every component is coded with Huffman tables 0,
// as some encoders write their files; `progressive` writes it in libjpeg's usual progression of scans.
inline QByteArray libjpegFile(const QImage& picture, int quality, int chromaStep, bool sharedTables = false,
                              bool progressive = false)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const auto configure = [&](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, quality, TRUE);
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = chromaStep;
        for (int c = 1; c < 3; ++c) {
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
            if (sharedTables)
                info.comp_info[c].dc_tbl_no = info.comp_info[c].ac_tbl_no = 0;
        }
        if (progressive)
            jpeg_simple_progression(&info);
    };
    return libjpegCompress(rgb.width(), rgb.height(), 3, JCS_RGB, configure, [&](int y) { return rgb.constScanLine(y); });
}

// libjpeg's own decode of a JPEG at numerator/denominator of its size (its DCT scaling, its defaults
// otherwise), as 32-bit pixels.
inline QImage libjpegDecode(const QByteArray& bytes, int denominator, int numerator = 1)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = unsigned(numerator);
    info.scale_denom = unsigned(denominator);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// A CMYK JPEG of the picture's colours (no colour profile), as printers' files are.
inline QByteArray libjpegCmykFile(const QImage& picture)
{
    std::vector<uchar> row(std::size_t(picture.width()) * 4);
    return libjpegCompress(picture.width(), picture.height(), 4, JCS_CMYK, [](jpeg_compress_struct&) {}, [&](int y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor cmyk = QColor(picture.pixel(x, y)).toCmyk();
            const int values[] = {cmyk.cyan(), cmyk.magenta(), cmyk.yellow(), cmyk.black()};
            for (int k = 0; k < 4; ++k)
                row[std::size_t(x) * 4 + std::size_t(k)] = uchar(values[k]);
        }
        return static_cast<const uchar*>(row.data());
    });
}

} // namespace testing_support
