#pragma once

#include "output/BookPages.h"
#include "platform/Status.h"

#include <QImage>

#include <string>

namespace glyvant {

// How the font book's pictures look: the window's image settings.
struct BookPictureStyle {
    std::string text1;
    std::string text2;
    int fontSize = 30; // points, at 96 dots per inch
    int maxWidth = 400;
    int height = 50;
    Rgb textColour{0, 0, 0};
    // The height of text line 1 as typed, in Arial at the font size: where
    // line 2 begins below line 1.
    int line1Height = 0;
};

BookPictureStyle PictureStyleOf(const FontBookSettings& settings);

// Whether the font file can be drawn from itself (the pictures never take
// another font).
bool CanDrawBookFont(const std::string& path);

// One picture: Max Width x Height filled with background, text line 1 (and
// 2) with "<FontName>" replaced, drawn from the font's own file at (5, 5);
// narrowed to the text's width + the font size when that is less than Max
// Width. A null picture when the file cannot be drawn. Any thread.
QImage DrawBookPicture(const std::string& path, const std::string& fontName, const BookPictureStyle& style,
                       Rgb background);

// The picture as a GIF whose bottom-left pixel's colour is transparent.
Status EncodeBookPicture(const QImage& picture, std::string& bytes);

} // namespace glyvant
