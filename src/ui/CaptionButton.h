#pragma once

#include <QPushButton>

namespace glyvant {

// A push button that can be made as narrow as its caption needs. The
// style's usual width stays its preferred width; only a tight layout makes
// it narrower, and never so narrow that the caption is cut.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    explicit CaptionButton(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
};

} // namespace glyvant
