/*
 * Builds pixel-sized fonts and writes colours into widget palettes. Each palette helper copies the
 * widget's palette, changes only the roles it names and sets it back, so other roles keep their
 * colours.
 */
#include "WindowLook.h"

#include <QWidget>

namespace lunvexa {

QFont pixelFont(int pixels, const QString& family)
{
    QFont font;
    // An empty family leaves the default family; otherwise the given face leads and the listed CJK
    // faces follow as fallbacks.
    if (!family.isEmpty())
        font.setFamilies({family, QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    return font;
}

void setColours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    // The widget's own backgroundRole is included for widgets whose role is neither Window nor
    // Base.
    for (const auto role : {QPalette::Window, QPalette::Base, widget->backgroundRole()})
        palette.setColor(role, background);
    widget->setPalette(palette);
    // Without this the Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

void setBackground(QWidget* widget, const QColor& background)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), background);
    widget->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

} // namespace lunvexa
