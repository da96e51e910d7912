#pragma once

#include <QImage>

#include <cstdint>
#include <random>

namespace glyvant::test {

// A 24-bit picture of flat areas, hard edges and noise, the mix a studio
// picture and a photograph give a blur: flat areas put sums right at a whole
// number, noise puts them anywhere.
inline QImage MixedPicture(int width, int height, unsigned seed)
{
    QImage picture(width, height, QImage::Format_RGB888);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    const int flat[3] = {byte(random), byte(random), byte(random)};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                int value;
                if ((x / 7 + y / 5) % 3 == 0)
                    value = byte(random);                 // noise
                else if (x < width / 3)
                    value = flat[c];                      // a flat area
                else
                    value = ((x / 4 + y / 3) % 2) * 255;  // hard edges of black and white
                row[x * 3 + c] = static_cast<std::uint8_t>(value);
            }
    }
    return picture;
}

inline QImage FilledPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(r, g, b));
    return picture;
}

} // namespace glyvant::test
