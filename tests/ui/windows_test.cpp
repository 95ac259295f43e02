#include "app/main_window.h"
#include "app/task_type_dialog.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "platform/qt/picture_output.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"
#include "support/locale.h"
#include "support/window_test.h"

#include "support/draws.h"
#include <QBuffer>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <QtTest>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <memory>

using namespace strahlen;

namespace {

// Type 2 only, both sides: the worked example, whose solution is "b=45; a=20; ".
const std::vector<std::int32_t> kWorkedExample = testing::resultsOf(testing::kWorkedExample);
// Type 3 only, one side: "d=30; c=52,5; a=42,5; b=85; " with a comma.
const std::vector<std::int32_t> kSecondTask{0, 10, 11, 7, 3, 0, 0, 0, 2, 1,
                                            2, 2,  2,  2, 1, 2, 0, 1, 16};

bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xffffffff)
                return false;
    return true;
}

// The bytes that the heap has handed out and not got back. AddressSanitizer
// replaces malloc, so there it keeps the count; glibc's count holds small and
// mapped blocks apart.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

bool black(const QImage& image, int x, int y) {
    return image.pixel(x, y) == 0xff000000;
}

// Whether every pixel of image outside the top-left part of the given size is white.
bool whiteBeyond(const QImage& image, QSize kept) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= kept.width() || y >= kept.height()) && image.pixel(x, y) != 0xffffffff)
                return false;
    return true;
}

// The PNG of an image as Qt's own conversions write it: one bit a pixel where
// every pixel is black or white, else one byte where all is grey.
QByteArray qtsOwnPng(const QImage& image) {
    bool blackAndWhite = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blackAndWhite &= (image.pixel(x, y) | 0xff000000) == 0xff000000 ||
                             (image.pixel(x, y) | 0xff000000) == 0xffffffff;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (blackAndWhite)
        image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(&buffer, "PNG");
    else if (image.allGray())
        image.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
    else
        image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm1> form1_;
    std::vector<QString> errors_;

    // Opens the dialog from the menu and closes it by OK or by its close box
    // once it is up.
    void runDialog(bool byOk) {
        QTimer::singleShot(0, form2_.get(), [this, byOk] {
            QVERIFY(form2_->isVisible());
            if (byOk)
                form2_->Button1->click();
            else
                form2_->close();
        });
        form1_->Aufgabentypen1->trigger();
    }

    testing::TestSettings settings_;

private slots:
    void initTestCase() { QVERIFY(settings_.valid()); }
    void init() {
        form1_ = std::make_unique<TForm1>();
        Form1 = form1_.get();
        form2_ = std::make_unique<TForm2>();
        Form2 = form2_.get();
        errors_.clear();
        TForm1::reportError = [this](const QString& m) { errors_.push_back(m); };
    }
    void cleanup() {
        form1_.reset();
        form2_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    void layoutAndCaptions() {
        QCOMPARE(form1_->windowTitle(), QStringLiteral("Strahlensätze"));
        QVERIFY(form1_->windowState() & Qt::WindowMaximized);
        QCOMPARE(form1_->normalGeometry(), QRect(243, -5, 601, 428));
        QCOMPARE(form1_->Button2->text(), QStringLiteral("Start"));
        QCOMPARE(form1_->Button1->text(), QStringLiteral("Lösung"));
        QCOMPARE(form1_->Button2->geometry(), QRect(0, 0, 81, 33));
        QCOMPARE(form1_->Button1->geometry(), QRect(88, 0, 73, 33));
        QVERIFY(form1_->Button1->isDefault());
        QCOMPARE(form1_->Panel1->height(), 33);
        QCOMPARE(form1_->Panel1->caption(), QString());
        // "Aufgabentypen", then the one further menu "Extras".
        QCOMPARE(form1_->MainMenu1->actions().size(), 2);
        QCOMPARE(form1_->MainMenu1->actions()[0], form1_->Aufgabentypen1);
        QCOMPARE(form1_->MainMenu1->actions()[1]->menu(), form1_->extrasMenu);
        QCOMPARE(form1_->Aufgabentypen1->text(), QStringLiteral("Aufgabentypen"));
        QVERIFY(form1_->Aufgabentypen1->menu() == nullptr);
        QVERIFY(form1_->Aufgabentypen1->shortcut().isEmpty());
        QCOMPARE(form1_->font().pixelSize(), 11);

        QCOMPARE(form2_->windowTitle(), QStringLiteral("Aufgabentypen"));
        const struct {
            QCheckBox* box;
            const char* caption;
            QRect geometry;
            bool checked;
        } boxes[] = {
            {form2_->cb_S1, "1. Strahlensatz", {24, 24, 97, 17}, true},
            {form2_->cb_S2, "2. Strahlensatz", {24, 56, 97, 17}, true},
            {form2_->cb_S2P2, "2 Strahlen, 2 Parallelen", {24, 88, 145, 17}, false},
            {form2_->cb_S2P3, "2 Strahlen, 3 Parallelen", {24, 120, 145, 17}, false},
            {form2_->cb_S3P2, "3 Strahlen, 2 Parallelen", {24, 152, 145, 17}, false},
            {form2_->cb_bs, "auf beiden Seiten des Zentrums", {24, 184, 185, 17}, true},
        };
        for (const auto& b : boxes) {
            QCOMPARE(b.box->text(), QString::fromUtf8(b.caption));
            QCOMPARE(b.box->geometry(), b.geometry);
            QCOMPARE(b.box->isChecked(), b.checked);
            QVERIFY(!b.box->isTristate());
        }
        QCOMPARE(form2_->Button1->text(), QStringLiteral("OK"));
        QCOMPARE(form2_->Button1->geometry(), QRect(208, 24, 57, 33));
        QVERIFY(!form2_->Button1->isDefault());

        // Tab order: cb_S1, cb_S2P3, cb_S2P2, cb_S2, cb_S3P2, cb_bs, OK.
        const QWidget* order[] = {form2_->cb_S1,   form2_->cb_S2P3, form2_->cb_S2P2, form2_->cb_S2,
                                  form2_->cb_S3P2, form2_->cb_bs,   form2_->Button1};
        for (std::size_t i = 0; i + 1 < std::size(order); ++i)
            QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
        QCOMPARE(form1_->Button2->nextInFocusChain(), form1_->Button1);
    }

    void auswahl_data() {
        QTest::addColumn<QList<bool>>("checked"); // S1, S2, S2P2, S2P3, S3P2
        QTest::addColumn<QList<int>>("typen");
        QTest::addRow("initial") << QList<bool>{true, true, false, false, false}
                                 << QList<int>{0, 1};
        QTest::addRow("none") << QList<bool>{false, false, false, false, false} << QList<int>{1};
        QTest::addRow("all") << QList<bool>{true, true, true, true, true}
                             << QList<int>{0, 1, 2, 3, 4};
        QTest::addRow("only S2P3")
            << QList<bool>{false, false, false, true, false} << QList<int>{3};
        QTest::addRow("S3P2 and S1")
            << QList<bool>{true, false, false, false, true} << QList<int>{0, 4};
    }
    void auswahl() {
        QFETCH(QList<bool>, checked);
        QFETCH(QList<int>, typen);
        QCheckBox* boxes[] = {form2_->cb_S1, form2_->cb_S2, form2_->cb_S2P2, form2_->cb_S2P3,
                              form2_->cb_S3P2};
        for (int i = 0; i < 5; ++i)
            boxes[i]->setChecked(checked[i]);
        for (int call = 0; call < 2; ++call) { // a second call gives the same
            form2_->auswahl();
            QCOMPARE(form2_->anzahl, typen.size());
            for (int i = 0; i < typen.size(); ++i)
                QCOMPARE(form2_->typen[i + 1], typen[i]);
        }
        form2_->cb_bs->setChecked(false); // takes no part
        form2_->auswahl();
        QCOMPARE(form2_->anzahl, typen.size());
    }

    void startDrawsATaskAndLoesungShowsItsSolution() {
        ScriptedRandom script(kWorkedExample);
        form1_->useRandomSource(script);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button1->click(); // before the first Start: nothing to show
        QCOMPARE(form1_->Panel1->caption(), QString());

        form1_->Button2->click();
        QVERIFY(errors_.empty());
        QCOMPARE(form1_->Button2->text(), QStringLiteral("weiter"));
        QCOMPARE(form1_->loesung, std::string("b=45; a=20; "));
        QCOMPARE(form1_->Panel1->caption(), QString()); // not shown until asked
        QVERIFY(!allWhite(form1_->canvas().image()));

        form1_->Button1->click();
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));
        form1_->Button1->click();
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));
    }

    // Two scripted tasks in a row: the second solution is exactly its own, with
    // nothing of the first left in it or on the panel.
    void startEmptiesTheShownSolution() {
        std::vector<std::int32_t> draws = kWorkedExample;
        draws.insert(draws.end(), kSecondTask.begin(), kSecondTask.end());
        ScriptedRandom script(draws);
        form1_->useRandomSource(script);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2->click();
        form1_->Button1->click();
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));

        testing::selectOnly(*form2_, form2_->cb_S2P3);
        form2_->cb_bs->setChecked(false);
        form1_->Button2->click();
        QVERIFY(errors_.empty());
        QCOMPARE(form1_->Panel1->caption(), QString());
        const std::string& sep = form1_->decimalSeparator();
        QCOMPARE(form1_->loesung, "d=30; c=52" + sep + "5; a=42" + sep + "5; b=85; ");
        QCOMPARE(script.remaining(), std::size_t{0});
    }

    void dialogClearsTheDrawingAndKeepsTheSolution_data() {
        QTest::addColumn<bool>("byOk");
        QTest::addRow("OK") << true;
        QTest::addRow("close box") << false;
    }
    void dialogClearsTheDrawingAndKeepsTheSolution() {
        QFETCH(bool, byOk);
        ScriptedRandom script(kWorkedExample);
        form1_->useRandomSource(script);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2->click();
        QVERIFY(!allWhite(form1_->canvas().image()));

        form2_->cb_S3P2->setChecked(true); // changed in the dialog
        runDialog(byOk);
        QVERIFY(!form2_->isVisible());
        QCOMPARE(form2_->result(), byOk ? TForm2::mrOk : TForm2::mrCancel);
        QVERIFY(allWhite(form1_->canvas().image()));
        QCOMPARE(form1_->loesung, std::string("b=45; a=20; "));
        QCOMPARE(form1_->Panel1->caption(), QString());
        form1_->Button1->click(); // the erased figure's solution
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));

        // Either way the next Start uses the boxes as they stand now.
        ProgramRandom random(3);
        form1_->useRandomSource(random);
        form1_->Button2->click();
        QCOMPARE(form2_->anzahl, 2);
        QCOMPARE(form2_->typen[1], 2);
        QCOMPARE(form2_->typen[2], 4);
    }

    // The picture is drawn again from the task kept since Start: the window's
    // pixels as PNG, three times as large, or SVG whose texts are the labels.
    void picturesOfTheCurrentFigure() {
        QVERIFY(!form1_->savePictureAction->isEnabled());
        QVERIFY(!form1_->copyPictureAction->isEnabled());
        QVERIFY(form1_->picture(TForm1::Picture::Png).isEmpty());
        ScriptedRandom script(kWorkedExample);
        form1_->useRandomSource(script);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2->click();
        QVERIFY(form1_->savePictureAction->isEnabled());
        QVERIFY(form1_->copyPictureAction->isEnabled());
        QCOMPARE(form1_->copyPictureAction->shortcut(), QKeySequence(QKeySequence::Copy));

        const QSize area = form1_->drawingArea()->size();
        const QImage shown = form1_->canvas().image().copy(QRect(QPoint(0, 0), area));
        form1_->canvas().rectangle(-1, -1, 5000, 5000); // the pixels alone are not kept
        QImage png;
        QVERIFY(png.loadFromData(form1_->picture(TForm1::Picture::Png), "PNG"));
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32), shown);
        QVERIFY(form1_->picture(TForm1::Picture::Png) == qtsOwnPng(shown));
        QImage triple;
        QVERIFY(triple.loadFromData(form1_->picture(TForm1::Picture::PngTriple), "PNG"));
        QCOMPARE(triple.size(), area * 3);

        QXmlStreamReader svg(form1_->picture(TForm1::Picture::Svg));
        QStringList texts;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement &&
                svg.name() == QStringLiteral("text"))
                texts << svg.readElementText();
        QVERIFY(!svg.hasError());
        QCOMPARE(texts, (QStringList{"15", "b", "18", "54", "a", "80"}));

        form1_->copyPictureAction->trigger();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32),
                 shown);
        QVERIFY(copied->data(QStringLiteral("image/svg+xml")).contains("<text"));

        runDialog(true); // "Aufgabentypen" clears the drawing: nothing left to save
        QVERIFY(!form1_->savePictureAction->isEnabled());
        QVERIFY(!form1_->copyPictureAction->isEnabled());
        QVERIFY(errors_.empty());
    }

    // A word problem shows its story in the default mode too, also when it is
    // opened by its number; its solution line is the pass's.
    void defaultModeShowsAWordProblemsStory() {
        TaskRecipe recipe;
        recipe.type = kindNamed("baum")->type;
        ProgramRandom random(3);
        generateKindTask(recipe, random);
        QVERIFY(form1_->openTaskNumber(QString::fromStdString(taskNumber(recipe))));
        QXmlStreamReader svg(form1_->picture(TForm1::Picture::Svg));
        QString texts;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement &&
                svg.name() == QStringLiteral("text"))
                texts += svg.readElementText() + QLatin1Char(' ');
        QVERIFY(!svg.hasError());
        const std::string story = storyOf(recipe, form1_->decimalSeparator()).story;
        const QString ask = QString::fromStdString(story.substr(story.rfind(' ') + 1));
        QVERIFY2(texts.contains(ask), qPrintable(texts));
        QVERIFY(texts.contains(QStringLiteral("Z "))); // the points are named
        form1_->Button1->click();
        QCOMPARE(form1_->Panel1->caption(), QString::fromStdString(makeTask(recipe)->solutionLine(
                                                form1_->decimalSeparator())));
        QVERIFY(errors_.empty());
    }

    // The PNG is the one Qt's conversions give, byte for byte, whatever the
    // width (the bits past a line's end) and whatever the alpha.
    void pngBytesAreQtsOwnConversion_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRgb>("odd"); // one pixel of another colour, or 0 for none
        QTest::addColumn<bool>("alpha");
        for (int width : {1, 7, 8, 9, 15, 16, 17, 33})
            QTest::addRow("black and white, %d wide", width) << width << QRgb{0} << false;
        QTest::addRow("alpha ignored") << 13 << QRgb{0} << true;
        QTest::addRow("one grey pixel") << 13 << QRgb{0xff808080} << false;
        QTest::addRow("nearly white") << 12 << QRgb{0xfffffffe} << false;
        QTest::addRow("nearly black") << 12 << QRgb{0xff000001} << false;
        QTest::addRow("one red pixel") << 9 << QRgb{0xffc0152f} << false;
    }
    void pngBytesAreQtsOwnConversion() {
        QFETCH(int, width);
        QFETCH(QRgb, odd);
        QFETCH(bool, alpha);
        QImage image(width, 5, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        std::uint32_t draw = 2026; // a fixed pattern of black and white
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < width; ++x) {
                draw = draw * 1103515245u + 12345u;
                const QRgb rgb = (draw >> 16) & 1 ? 0x000000 : 0xffffff;
                image.setPixel(x, y, rgb | (alpha ? ((draw >> 20) & 0xff) << 24 : 0xff000000));
            }
        if (odd != 0)
            image.setPixel(width - 1, 4, odd); // the last pixel of all
        QVERIFY(pngBytes(image) == qtsOwnPng(image));
        QImage read;
        QVERIFY(read.loadFromData(pngBytes(image), "PNG"));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }

    void savePictureWritesTheFileOrReportsWhy() {
        QTemporaryDir dir;
        ProgramRandom random(4);
        form1_->useRandomSource(random);
        form1_->Button2->click();
        QString answer;
        TForm1::Picture kind = TForm1::Picture::Svg;
        const auto dialog = TForm1::askPictureFile;
        TForm1::askPictureFile = [&](QWidget*, TForm1::Picture* k) {
            *k = kind;
            return answer;
        };
        answer = dir.filePath(QStringLiteral("bild.svg"));
        form1_->savePictureAction->trigger();
        QFile svg(answer);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().startsWith("<?xml"));

        kind = TForm1::Picture::Png;
        answer = dir.filePath(QStringLiteral("bild.png"));
        form1_->savePictureAction->trigger();
        QCOMPARE(QImage(answer).size(), form1_->drawingArea()->size());
        QVERIFY(errors_.empty());

        answer = dir.filePath(QStringLiteral("fehlt/bild.png"));
        form1_->savePictureAction->trigger();
        QCOMPARE(errors_.size(), std::size_t{1});
        QVERIFY(errors_[0].contains(QStringLiteral("gibt es nicht")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"bild.png", "bild.svg"}));
        TForm1::askPictureFile = dialog;
    }

    // Enter is OK from any box, Escape closes the dialog as its close box does.
    void dialogKeys() {
        form2_->show();
        form2_->cb_S1->setFocus();
        QTest::keyClick(form2_->cb_S1, Qt::Key_Escape);
        QVERIFY(!form2_->isVisible());
        QCOMPARE(form2_->result(), TForm2::mrCancel);
        form2_->show();
        form2_->cb_S2P3->setFocus();
        QTest::keyClick(form2_->cb_S2P3, Qt::Key_Return);
        QVERIFY(!form2_->isVisible());
        QCOMPARE(form2_->result(), TForm2::mrOk);
    }

    // The dialog looks as it always did until the keyboard is used; then the
    // box with the focus shows it.
    void dialogShowsTheFocusOnceTheKeyboardIsUsed() {
        TForm2 fresh;
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fresh));
        const QImage before = fresh.grab().toImage();
        fresh.cb_S1->setFocus(Qt::MouseFocusReason);
        QCOMPARE(fresh.grab().toImage(), before);
        QTest::keyClick(&fresh, Qt::Key_Tab);
        QCOMPARE(fresh.focusWidget(), fresh.cb_S2P3);
        QVERIFY(fresh.grab().toImage() != before);
        // Focus back on the first box by the keyboard: it shows there now.
        QTest::keyClick(&fresh, Qt::Key_Backtab);
        QVERIFY(fresh.grab().toImage() != before);
    }

    void startHasTheFocusAndEnterPressesIt() {
        ScriptedRandom script(kWorkedExample);
        form1_->useRandomSource(script);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->show();
        QCOMPARE(form1_->focusWidget(), form1_->Button2);
        QTest::keyClick(form1_->Button2, Qt::Key_Return);
        QCOMPARE(form1_->Button2->text(), QStringLiteral("weiter"));
        QTest::keyClick(form1_.get(), Qt::Key_Escape); // does nothing
        QVERIFY(form1_->isVisible());
        QTest::keyClick(form1_.get(), Qt::Key_Return); // no button has it: "Lösung"
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));
    }

    void errorEndsTheHandlerAndIsReported() {
        ScriptedRandom script({0, 5, 8}); // runs out inside the triangle
        form1_->useRandomSource(script);
        form1_->Button2->click();
        QCOMPARE(errors_.size(), std::size_t{1});
        QVERIFY(errors_[0].contains(QStringLiteral("zu Ende")));
        QCOMPARE(form1_->Button2->text(), QStringLiteral("weiter")); // done before the error
        ProgramRandom random(1);
        form1_->useRandomSource(random);
        form1_->Button2->click(); // the program goes on
        QCOMPARE(errors_.size(), std::size_t{1});
        QVERIFY(!form1_->loesung.empty());
    }

    void tinyAndHugeWindowsDrawWithoutFailing() {
        ProgramRandom random(77);
        form1_->useRandomSource(random);
        for (QSize size : {QSize(1, 1), QSize(40, 113), QSize(60, 150), QSize(3840, 2160)}) {
            form1_->setWindowState(Qt::WindowNoState);
            form1_->resize(size);
            for (int i = 0; i < 20; ++i)
                form1_->Button2->click();
        }
        QVERIFY(errors_.empty());
    }

    // The window shown in its normal state at an outer size, its drawing area
    // laid out.
    void showAt(QSize size) {
        form1_->setWindowState(Qt::WindowNoState);
        form1_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
        form1_->resize(size);
        QTRY_COMPARE(form1_->size(), size);
        QCoreApplication::processEvents();
    }

    // What stays inside the window keeps its pixels; what a resize uncovers is
    // white, however large the image was before.
    void resizeKeepsWhatStaysInsideAndUncoversWhite() {
        ProgramRandom random(11);
        form1_->useRandomSource(random);
        const QImage& image = form1_->canvas().image();
        showAt(QSize(1200, 800));
        form1_->Button2->click();
        const QImage large = image.copy();
        QCOMPARE(large.size(), form1_->drawingArea()->size());

        showAt(QSize(300, 200));
        const QSize small = form1_->drawingArea()->size();
        QCOMPARE(image.size(), small); // the image follows the window down
        QCOMPARE(image, large.copy(QRect(QPoint(0, 0), small)));
        form1_->Button2->click();
        const QImage second = image.copy();

        showAt(QSize(1200, 800));
        QCOMPARE(image.size(), large.size());
        QCOMPARE(image.copy(QRect(QPoint(0, 0), small)), second);
        QVERIFY2(whiteBeyond(image, small), "the earlier task shows around the new one");
    }

    // Memory for the image runs out above 1000 x 700 pixels: the window keeps
    // the image it has, Start still fits the task to the window and draws what
    // falls inside the image, and the area beyond it shows white.
    void failedImageAllocationLeavesTheProgramRunning() {
        form1_->canvas().setAllocator([](QSize s) {
            return qint64{s.width()} * s.height() > 700000 ? QImage()
                                                           : QImage(s, QImage::Format_RGB32);
        });
        ProgramRandom random(12);
        form1_->useRandomSource(random);
        const QImage& image = form1_->canvas().image();
        showAt(QSize(800, 600));
        const QSize kept = image.size();
        QCOMPARE(kept, form1_->drawingArea()->size());

        showAt(QSize(2400, 1600));
        QCOMPARE(image.size(), kept);
        form1_->Button2->click();
        QVERIFY(errors_.empty());
        QVERIFY(!form1_->loesung.empty());
        QVERIFY(!allWhite(image));
        const QImage shown =
            form1_->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), form1_->drawingArea()->size());
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), kept)), image);
        QVERIFY(whiteBeyond(shown, kept));

        showAt(QSize(500, 400)); // and follows the window down again
        QCOMPARE(image.size(), form1_->drawingArea()->size());
    }

    void thousandStartsLeaveMemoryWhereItWas() {
        ProgramRandom random(2);
        form1_->useRandomSource(random);
        for (int i = 0; i < 20; ++i) // warm up caches and the image
            form1_->Button2->click();
        const std::size_t before = heapInUse();
        QVERIFY2(before > 601 * 428 * 4, "the heap count does not see the window's image");
        for (int i = 0; i < 1000; ++i)
            form1_->Button2->click();
        const std::size_t after = heapInUse();
        // A figure left behind per press would be 200 KB over a thousand.
        QVERIFY2(after < before + 64 * 1024,
                 qPrintable(QStringLiteral("grew by %1 bytes").arg(qlonglong(after - before))));
    }

    // The window reads the separator as the tools do: a locale that is set but
    // not installed gives ".", whatever Qt would make of its name.
    void localeChangeRereadsTheSeparator() {
        const struct {
            const char* locale;
            const char* separator;
        } cases[] = {{"xx_NOWHERE.UTF-8", "."}, {"de_DE.UTF-8", ","}, {"C", "."}};
        for (const auto& c : cases) {
            if (!testing::localeInstalled(c.locale) && std::string(c.separator) == ",") {
                qInfo("%s is not installed: left out", c.locale);
                continue;
            }
            const testing::EnvironmentScope all("LC_ALL", c.locale);
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(form1_.get(), &change);
            QCOMPARE(form1_->decimalSeparator(), std::string(c.separator));
        }
    }

    // Until the first drawing the image is white without its pixels being
    // written: the window's first frame is white, however large the window.
    void aFreshImageIsWhiteBeforeItIsWritten() {
        showAt(QSize(900, 700));
        QVERIFY(form1_->canvas().blank());
        QVERIFY(allWhite(form1_->drawingArea()->grab().toImage()));
        QVERIFY(form1_->canvas().blank()); // painting the area wrote nothing
        QCOMPARE(form1_->canvas().image().size(), form1_->drawingArea()->size());
        QVERIFY(allWhite(form1_->canvas().image())); // looked at, it is written white
        QVERIFY(!form1_->canvas().blank());

        RasterSurface s(QSize(40, 30), programFont());
        s.resize(QSize(60, 50));
        const TPoint line[] = {{0, 0}, {59, 0}};
        s.polyline(line); // the first drawing: white around it
        QCOMPARE(s.image().size(), QSize(60, 50));
        for (int x = 0; x < 59; ++x)
            QVERIFY(black(s.image(), x, 0));
        QVERIFY(whiteBeyond(s.image(), QSize(59, 1)));

        // A first rectangle over the whole image writes every pixel itself.
        RasterSurface framed(QSize(30, 20), programFont());
        framed.rectangle(0, 0, 30, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                QCOMPARE(black(framed.image(), x, y), x == 0 || y == 0 || x == 29 || y == 19);
    }

    void rasterSurfaceKeepsThePixelRules() {
        RasterSurface s(QSize(200, 120), programFont());
        // The marker at (120, 70): black frame 118..122 x 68..72, white inside.
        s.rectangle(118, 68, 123, 73);
        const QImage& img = s.image();
        for (int y = 66; y <= 74; ++y)
            for (int x = 116; x <= 124; ++x) {
                const bool frame = (x == 118 || x == 122 || y == 68 || y == 72) && x >= 118 &&
                                   x <= 122 && y >= 68 && y <= 72;
                QVERIFY2(black(img, x, y) == frame,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // A polyline sets every pixel but its final point's.
        const TPoint line[] = {{10, 10}, {20, 10}, {20, 15}};
        s.polyline(line);
        for (int x = 10; x <= 20; ++x)
            QVERIFY(black(img, x, 10));
        for (int y = 11; y <= 14; ++y)
            QVERIFY(black(img, 20, y));
        QVERIFY(!black(img, 20, 15));
        QVERIFY(!black(img, 21, 10));
        // A diagonal: one pixel per step, the end left out.
        const TPoint diagonal[] = {{30, 30}, {35, 35}};
        s.polyline(diagonal);
        for (int i = 0; i < 5; ++i)
            QVERIFY(black(img, 30 + i, 30 + i));
        QVERIFY(!black(img, 35, 35));
        // Clipped, not crashing, past every edge; a clearing rectangle whitens all.
        const TPoint outside[] = {{-50, -50}, {400, 300}};
        s.polyline(outside);
        s.rectangle(-1, -1, 201, 121);
        QVERIFY(allWhite(img));
    }

    void textSitsOnAWhiteBoxOfItsMeasuredSize() {
        RasterSurface s(QSize(100, 60), programFont());
        s.rectangle(0, 0, 100, 60);
        for (int y = 1; y < 59; ++y) { // a black field to write on
            const TPoint row[] = {{1, y}, {99, y}};
            s.polyline(row);
        }
        const int w = s.textWidth("45"), h = s.textHeight("45");
        QVERIFY(w > 0 && h > 0);
        s.textOut(20, 10, "45");
        const QImage& img = s.image();
        int white = 0, blackInBox = 0;
        for (int y = 5; y < 10 + h + 5; ++y)
            for (int x = 15; x < 20 + w + 5; ++x) {
                const bool inBox = x >= 20 && x < 20 + w && y >= 10 && y < 10 + h;
                if (!inBox)
                    QVERIFY2(black(img, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                else if (black(img, x, y))
                    ++blackInBox;
                else
                    ++white;
            }
        QVERIFY(white > blackInBox); // mostly box, some glyph
        QVERIFY(blackInBox > 0);
    }
};

STRAHLEN_WINDOW_TEST_MAIN(WindowsTest)
#include "windows_test.moc"
