/*
 * Checks the form kit's helpers for colouring and building controls. paint and paintText spread a
 * background and a text colour over palette roles chosen by a ui::Reach, paintSaveButton colours
 * only the enabled states, and the make helpers create named, placed buttons, captions and a help
 * panel. Each test builds bare Qt widgets, applies one helper, and compares palettes, geometry,
 * names and focus with the values passed in. The focus tests show a window and click or press keys
 * to confirm that buttons and the help panel leave Enter and the focus where the form expects.
 */
#include "platform/controls.h"
#include "platform/formkit.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Lets ui::Reach serve as a QTest data column type.
Q_DECLARE_METATYPE(ui::Reach)

namespace {

// Distinct colours, so a role that was painted can be told apart from one left at its default.
const QColor background(0x12, 0x34, 0x56);
const QColor text(0xab, 0xcd, 0xef);

} // namespace

class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void paintReachesItsRoles_data();
    void paintReachesItsRoles();
    void paintTextKeepsTheBackground_data();
    void paintTextKeepsTheBackground();
    void saveButtonIsRedOnlyWhileItCanBePressed();
    void speedButtonNeverTakesTheFocus();
    void buttonIsNotTheDialogsDefault();
    void captionFitsItsTextInItsFont();
    void helpPanelLeavesTheFocusWhereTheUserWas();
};

void TestFormKit::paintReachesItsRoles_data()
{
    QTest::addColumn<ui::Reach>("reach");
    QTest::addColumn<bool>("buttonText");
    QTest::addColumn<bool>("fieldText");
    QTest::addColumn<bool>("areaBackground");
    // Each row gives the roles a reach paints beyond Window and WindowText. Buttons adds
    // ButtonText, Fields adds ButtonText and Text, and Areas adds ButtonText plus Base as
    // background.
    QTest::newRow("window") << ui::Reach::Window << false << false << false;
    QTest::newRow("buttons") << ui::Reach::Buttons << true << false << false;
    QTest::newRow("fields") << ui::Reach::Fields << true << true << false;
    QTest::newRow("areas") << ui::Reach::Areas << true << false << true;
}

void TestFormKit::paintReachesItsRoles()
{
    QFETCH(ui::Reach, reach);
    QFETCH(bool, buttonText);
    QFETCH(bool, fieldText);
    QFETCH(bool, areaBackground);
    QFrame panel;
    // The palette before painting is the reference for every role the reach must leave untouched.
    const QPalette before = panel.palette();
    ui::paint(&panel, background, text, reach);
    const QPalette after = panel.palette();
    // paint turns on autoFillBackground so that the Window colour is actually drawn.
    QVERIFY(panel.autoFillBackground());
    QCOMPARE(after.color(QPalette::Window), background);
    QCOMPARE(after.color(QPalette::WindowText), text);
    QCOMPARE(after.color(QPalette::ButtonText),
             buttonText ? text : before.color(QPalette::ButtonText));
    QCOMPARE(after.color(QPalette::Text), fieldText ? text : before.color(QPalette::Text));
    QCOMPARE(after.color(QPalette::Base),
             areaBackground ? background : before.color(QPalette::Base));

    // A child takes the colours the panel's reach gives it.
    auto *button = new QPushButton(&panel);
    QCOMPARE(button->palette().color(QPalette::ButtonText),
             buttonText ? text : before.color(QPalette::ButtonText));
}

void TestFormKit::paintTextKeepsTheBackground_data()
{
    QTest::addColumn<ui::Reach>("reach");
    QTest::addColumn<bool>("buttonText");
    QTest::addColumn<bool>("fieldText");
    QTest::newRow("window") << ui::Reach::Window << false << false;
    QTest::newRow("buttons") << ui::Reach::Buttons << true << false;
    // The same rows as for paint without Areas, since only text roles are compared here.
    QTest::newRow("fields") << ui::Reach::Fields << true << true;
}

void TestFormKit::paintTextKeepsTheBackground()
{
    QFETCH(ui::Reach, reach);
    QFETCH(bool, buttonText);
    QFETCH(bool, fieldText);
    QLabel label;
    const QPalette before = label.palette();
    ui::paintText(&label, text, reach);
    const QPalette after = label.palette();
    // paintText leaves autoFillBackground off and Window unchanged, so the label draws no
    // background of its own.
    QVERIFY(!label.autoFillBackground());
    QCOMPARE(after.color(QPalette::Window), before.color(QPalette::Window));
    QCOMPARE(after.color(QPalette::WindowText), text);
    QCOMPARE(after.color(QPalette::ButtonText),
             buttonText ? text : before.color(QPalette::ButtonText));
    QCOMPARE(after.color(QPalette::Text), fieldText ? text : before.color(QPalette::Text));

    QFrame panel;
    // The counterpart of paintText: it fills Window and leaves WindowText alone. That role is
    // compared with the label's untouched default.
    ui::paintBackground(&panel, background);
    QVERIFY(panel.autoFillBackground());
    QCOMPARE(panel.palette().color(QPalette::Window), background);
    QCOMPARE(panel.palette().color(QPalette::WindowText), before.color(QPalette::WindowText));
}

void TestFormKit::saveButtonIsRedOnlyWhileItCanBePressed()
{
    QPushButton save;
    // Read before painting. paintSaveButton must keep this colour so that a disabled save button
    // is not red.
    const QColor disabled = save.palette().color(QPalette::Disabled, QPalette::ButtonText);
    ui::paintSaveButton(&save);
    QCOMPARE(save.palette().color(QPalette::Active, QPalette::ButtonText), ui::colours::red);
    QCOMPARE(save.palette().color(QPalette::Inactive, QPalette::ButtonText), ui::colours::red);
    QCOMPARE(save.palette().color(QPalette::Disabled, QPalette::ButtonText), disabled);
    // Guards the test itself: if the default disabled colour were red, the check above would prove
    // nothing.
    QVERIFY(disabled != ui::colours::red);
}

void TestFormKit::speedButtonNeverTakesTheFocus()
{
    QWidget form;
    auto *field = new QLineEdit(&form);
    QPushButton *button = ui::makeSpeedButton(&form, "SpeedButton1", 10, 40, 80, 30, u"Lagre"_qs,
                                              ui::pixelFont(u"Arial"_qs, 16, true));
    QCOMPARE(button->objectName(), u"SpeedButton1"_qs);
    QCOMPARE(button->geometry(), QRect(10, 40, 80, 30));
    QCOMPARE(button->text(), u"Lagre"_qs);
    QCOMPARE(button->font().pixelSize(), 16);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The field holds the focus before the click; a button that took the focus on click would move
    // it away.
    field->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(field->hasFocus());
}

void TestFormKit::buttonIsNotTheDialogsDefault()
{
    // In a dialog a plain push button is pressed by Enter; the form's
    // buttons are pressed by a click or the space bar, and Enter is the
    // form's own key.
    QDialog dialog;
    QPushButton *button = ui::makeButton(&dialog, "BitBtn1", 10, 40, 80, 30, u" OK"_qs,
                                         ui::pixelFont(u"Arial"_qs, 19, true), Qt::StrongFocus);
    // StrongFocus lets the button hold the focus, so the Return below reaches the button itself
    // and still must not click it or close the dialog.
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    button->setFocus();
    QVERIFY(button->hasFocus());
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
}

void TestFormKit::captionFitsItsTextInItsFont()
{
    QWidget form;
    const QFont small = ui::pixelFont(u"Arial"_qs, 11);
    const QFont large = ui::pixelFont(u"Arial"_qs, 32, true);
    // The same text in an 11 px font and a 32 px bold font. Each caption is sized to its own
    // sizeHint, so the larger font gives a wider and taller label.
    QLabel *a = ui::makeCaption(&form, "Label1", 5, 6, u"RAPPORTKATALOG:"_qs, small);
    QLabel *b = ui::makeCaption(&form, "Label2", 5, 40, u"RAPPORTKATALOG:"_qs, large);
    QCOMPARE(a->pos(), QPoint(5, 6));
    QCOMPARE(a->font(), small);
    QCOMPARE(b->font(), large);
    QCOMPARE(a->size(), a->sizeHint());
    QCOMPARE(b->size(), b->sizeHint());
    QVERIFY(b->width() > a->width());
    QVERIFY(b->height() > a->height());
}

void TestFormKit::helpPanelLeavesTheFocusWhereTheUserWas()
{
    QWidget form;
    form.resize(400, 320);
    auto *field = new QLineEdit(&form);
    const QFont captionFont = ui::pixelFont(u"Tahoma"_qs, 16);
    // One struct of names, places, fonts and colours builds the panel and its four children, and
    // the last argument fills the text.
    const ui::HelpPanel help =
        ui::makeHelpPanel(&form,
                          {.panel = "Panel9",
                           .panelPlace = {20, 10, 300, 260},
                           .shadow = QFrame::Sunken,
                           .caption = "Label19",
                           .captionPlace = {16, 8},
                           .captionText = u"Hjelp : "_qs,
                           .captionFont = captionFont,
                           .captionColour = Qt::yellow,
                           .text = "Memo1",
                           .textPlace = {16, 32, 268, 160},
                           .textScrollBar = Qt::ScrollBarAlwaysOn,
                           .cross = "SpeedButton23",
                           .crossPlace = {268, 6},
                           .crossFont = ui::pixelFont(u"Arial"_qs, 16, true),
                           .close = "SpeedButton1",
                           .closePlace = {80, 210, 137, 33},
                           .closeFont = ui::pixelFont(u"Arial"_qs, 19, true)},
                          u"Første linje\nAndre linje"_qs);

    // Every control under the form's own name and place, the panel hidden.
    QCOMPARE(form.findChild<QFrame *>(u"Panel9"_qs), help.panel);
    QCOMPARE(help.panel->geometry(), QRect(20, 10, 300, 260));
    QCOMPARE(help.panel->frameShadow(), QFrame::Sunken);
    QVERIFY(help.panel->isHidden());
    for (QWidget *child : {static_cast<QWidget *>(help.caption), static_cast<QWidget *>(help.text),
                           static_cast<QWidget *>(help.cross), static_cast<QWidget *>(help.close)})
        QCOMPARE(child->parentWidget(), help.panel);
    QCOMPARE(help.caption->objectName(), u"Label19"_qs);
    QCOMPARE(help.caption->text(), u"Hjelp : "_qs);
    QCOMPARE(help.caption->font(), captionFont);
    QCOMPARE(help.caption->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(help.text->objectName(), u"Memo1"_qs);
    QCOMPARE(help.text->geometry(), QRect(16, 32, 268, 160));
    QCOMPARE(help.text->toPlainText(), u"Første linje\nAndre linje"_qs);
    QVERIFY(help.text->isReadOnly());
    QCOMPARE(help.text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help.cross->objectName(), u"SpeedButton23"_qs);
    // crossPlace gives only a position; the helper makes the cross 24x24 and labels it X.
    QCOMPARE(help.cross->geometry(), QRect(268, 6, 24, 24));
    QCOMPARE(help.cross->text(), u"X"_qs);
    QCOMPARE(help.close->objectName(), u"SpeedButton1"_qs);
    QCOMPARE(help.close->geometry(), QRect(80, 210, 137, 33));
    // close takes its full rectangle from closePlace, while its text comes from the helper.
    QCOMPARE(help.close->text(), u"LUKK"_qs);

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The panel starts hidden and is shown by hand before the focus checks.
    help.panel->show();
    field->setFocus();
    // Tab passes over the text; a click on either button leaves the focus
    // in the field.
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    QSignalSpy crossClicks(help.cross, &QPushButton::clicked);
    QSignalSpy closeClicks(help.close, &QPushButton::clicked);
    QTest::mouseClick(help.cross, Qt::LeftButton);
    QTest::mouseClick(help.close, Qt::LeftButton);
    QCOMPARE(crossClicks.count(), 1);
    QCOMPARE(closeClicks.count(), 1);
    QVERIFY(field->hasFocus());
    // The text is read by a click into it.
    QTest::mouseClick(help.text->viewport(), Qt::LeftButton);
    QVERIFY(help.text->hasFocus());
}

QTEST_MAIN(TestFormKit)
#include "test_formkit.moc"
