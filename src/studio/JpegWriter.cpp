/*
 * Turns any picture into JPEG bytes in memory. EncodeJpeg rejects empty or oversized pictures and
 * makes a 24-bit RGB copy when needed. It then calls Encode, which drives libjpeg into a buffer
 * that libjpeg allocates through jpeg_mem_dest. EncodeJpeg copies that buffer into the string and
 * frees it. libjpeg errors go to ErrorExit, which formats the message and longjmps back to the
 * setjmp in Encode. There the compressor is destroyed and the message copied out for the returned
 * Status.
 */
#include "studio/JpegWriter.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace glyvant {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back to the encoder with the message.
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to base, and ErrorExit casts that
    // pointer back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // error_exit may not return, so the jump to Encode's setjmp is the only way out; the message
    // is formatted into the manager first.
    std::longjmp(manager->back, 1);
}

// Only plain C data between setjmp and the jumps: nothing to unwind.
bool Encode(const QImage& rgb, int quality, unsigned char** buffer, unsigned long* size, char* message)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.message[0] = '\0';
    // setjmp returns 0 on the way in and nonzero only after ErrorExit jumps back, so this branch
    // is the error path.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates *buffer and sets *size itself; the caller frees the buffer whether
    // encoding succeeded or failed.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // An RGB888 row holds width * 3 bytes in R, G, B order, which matches JCS_RGB with three
        // components; the const_cast is only because libjpeg's row type is non-const.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

Status EncodeJpeg(const QImage& picture, int quality, std::string& bytes)
{
    if (picture.isNull())
        return Status::Error("There is no picture to save.");
    // JPEG_MAX_DIMENSION is libjpeg's own limit on a side; a larger picture would fail inside the
    // encoder.
    if (picture.width() > JPEG_MAX_DIMENSION || picture.height() > JPEG_MAX_DIMENSION)
        return Status::Error("The picture is too large for a JPEG file.");
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                   : picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return Status::Error("There is not enough memory to save the picture.");
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool encoded = Encode(rgb, quality, &buffer, &size, message);
    if (encoded)
        bytes.assign(reinterpret_cast<const char*>(buffer), size);
    // Freed on both outcomes; when nothing was allocated the pointer is still null and std::free
    // does nothing.
    std::free(buffer);
    if (!encoded)
        return Status::Error(std::string("The JPEG encoder failed: ") + message);
    return Status::Ok();
}

} // namespace glyvant
