// Tests of the edit field's look: the colours and border a form gives it reach its editor
// however the field is first drawn.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/EditField.h"

using platform::EditField;

namespace {

// The colour at the right end of the field's middle line, where no text is drawn.
QColor background(EditField* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

// Fields set up while their page is hidden, as a form builds them: each is drawn with its
// colour when grabbed into an image without being shown, or when its page shows, and takes a
// colour set after that at once.
TEST(EditFieldTest, ColoursSetBeforeTheFieldShowsAreDrawnWhenShownOrGrabbed) {
    QWidget page;
    page.resize(300, 260);
    const QColor amber("#FFE0A0"), blue("#A0E0FF");
    const struct {
        bool multiline;
        bool grabbedFirst;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    std::vector<EditField*> fields;
    for (const auto& c : cases) {
        auto* field = new EditField(&page);
        field->setGeometry(10, 10 + 60 * static_cast<int>(fields.size()), 200, 40);
        field->setVisible(true);
        if (c.multiline)
            field->setMultiline(true);
        field->setBorder(false);
        field->setBackColor(amber);
        field->setText(c.multiline ? "Åsa Öberg\nΓιώργος" : "Élodie Brûlé");
        fields.push_back(field);
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (cases[i].grabbedFirst) {
            EXPECT_EQ(background(fields[i]), amber) << "grabbed unshown, case " << i;
        }
    }
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(background(fields[i]), amber) << "shown, case " << i;
        fields[i]->setBackColor(blue);
        EXPECT_EQ(background(fields[i]), blue) << "changed when shown, case " << i;
    }
    page.close();
}

} // namespace
