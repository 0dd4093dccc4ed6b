#include "kit/PictureSparingStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool pictureReadersLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A titled and an untitled group box, one with a check box, drawn in the given style.
QImage drawGroupBoxes(QStyle* style)
{
    QWidget window;
    window.setStyle(style);
    auto* layout = new QVBoxLayout(&window);
    auto* titled = new QGroupBox(QStringLiteral("Statique"));
    new QRadioButton(QStringLiteral("YES"), titled);
    auto* untitled = new QGroupBox;
    auto* checkable = new QGroupBox(QStringLiteral("Inverser"));
    checkable->setCheckable(true);
    for (QGroupBox* box : { titled, untitled, checkable }) {
        box->setStyle(style);
        box->setMinimumSize(120, 48);
        layout->addWidget(box);
    }
    window.resize(160, 200);
    return window.grab().toImage();
}

QImage extensionArrow(QStyle* style)
{
    return style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
}

} // namespace

// First in the file: nothing before it may have read a picture.
TEST(PictureSparingStyle, AMenuBarAndAGroupBoxLoadNoPictureReader)
{
    ASSERT_FALSE(pictureReadersLoaded());
    auto* style = new PictureSparingStyle;
    QApplication::setStyle(style); // as the program does: the menu bar asks the application's style
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Fichier"));
    bar.grab();
    drawGroupBoxes(style);
    EXPECT_FALSE(pictureReadersLoaded());

    // The arrow is read the first time it is drawn.
    auto* arrowButton = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(arrowButton, nullptr);
    EXPECT_FALSE(arrowButton->icon().isNull());
    EXPECT_FALSE(arrowButton->icon().pixmap(16, 16).isNull());
}

TEST(PictureSparingStyle, DrawsWhatItsBaseStyleDraws)
{
    for (const QString& name : { QStringLiteral("Fusion"), QStringLiteral("Windows") }) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
        ASSERT_NE(plain, nullptr);
        const auto sparing = std::make_unique<PictureSparingStyle>();
        sparing->setBaseStyle(QStyleFactory::create(name));
        EXPECT_EQ(drawGroupBoxes(sparing.get()), drawGroupBoxes(plain.get()));
        EXPECT_EQ(extensionArrow(sparing.get()), extensionArrow(plain.get()));
    }
}
