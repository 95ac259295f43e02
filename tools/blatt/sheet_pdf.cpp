#include "sheet_pdf.h"

#include "blatt_cli.h"
#include "exercise/sheet_figure.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/program_font.h"

#include <QPainter>
#include <QPdfWriter>

#include <map>

namespace strahlen {

namespace {

// Page geometry in units of a window pixel (1/96 inch) on A4: 794 x 1123.
constexpr int kResolution = 96;
constexpr int kMargin = 48;
constexpr int kTop = 146; // below the title, the name line and the instruction
constexpr int kFooter = 28;
constexpr int kLine = 18;                   // a line of the solutions
constexpr int kSolutionsTop = kMargin + 76; // below a solution page's head

// The page's fonts, made once: each new font asks fontconfig again.
const QFont& fontOf(int pixelSize, bool bold) {
    static std::map<std::pair<int, bool>, QFont> fonts;
    auto [it, added] = fonts.try_emplace({pixelSize, bold});
    if (added) {
        it->second = programFont();
        it->second.setPixelSize(pixelSize);
        it->second.setBold(bold);
        it->second.setStyleStrategy(QFont::PreferDefault);
    }
    return it->second;
}

QString groupName(int g) {
    return QStringLiteral("Gruppe ") + QChar(u'A' + g);
}

// The solutions of one group as lines: the solution line of each exercise,
// then its steps, kept together on one page.
struct SolutionBlock {
    QString head, line;
    QStringList steps;
    int height() const { return kLine + 4 + static_cast<int>(steps.size()) * (kLine - 2); }
};

class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, const SheetOptions& options, int pages)
        : writer_(writer), painter_(&writer), options_(options), pages_(pages) {
        if (!painter_.isActive())
            throw SheetError("Das PDF ließ sich nicht anlegen");
        page_ = QRect(0, 0, writer.width(), writer.height());
    }

    static int columns(int perPage) { return perPage == 2 ? 1 : 2; }
    static int rows(int perPage) { return perPage / columns(perPage); }
    // The room for the solutions below a solution page's head.
    static int solutionRoom(int pageHeight) {
        return pageHeight - kMargin - kFooter - kSolutionsTop;
    }

    void newPage(const QString& group) {
        if (pageNumber_ > 0)
            writer_.newPage();
        ++pageNumber_;
        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(11, false));
        const QRect footer(kMargin, page_.height() - kMargin - kFooter + 8,
                           page_.width() - 2 * kMargin, kFooter - 8);
        QString left = QStringLiteral("Blatt-Nr. %1").arg(options_.seed);
        if (!group.isEmpty())
            left += QStringLiteral(" · ") + group;
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Seite %1 von %2").arg(pageNumber_).arg(pages_));
    }

    void heading(const QString& title, const QString& group) {
        painter_.setFont(fontOf(20, true));
        const QRect top(kMargin, kMargin, page_.width() - 2 * kMargin, 30);
        painter_.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                          group.isEmpty() ? title : title + QStringLiteral(" – ") + group);
        painter_.setFont(fontOf(12, false));
        painter_.drawText(top, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Blatt-Nr. %1").arg(options_.seed));
        painter_.setPen(QPen(Qt::black, 1));
        painter_.drawLine(kMargin, kMargin + 38, page_.width() - kMargin, kMargin + 38);
    }

    // The pupil's line under the head, and the instruction on a group's first
    // page.
    void pupilLines(const QString& instruction) {
        painter_.setFont(fontOf(12, false));
        const int y = kMargin + 46;
        const int w = page_.width() - 2 * kMargin;
        const struct {
            const char* label;
            int x, end;
        } fields[] = {
            {"Name:", 0, w / 2 - 16}, {"Klasse:", w / 2, w * 3 / 4 - 16}, {"Datum:", w * 3 / 4, w}};
        for (const auto& f : fields) {
            const QString label = QString::fromUtf8(f.label);
            painter_.drawText(QPoint(kMargin + f.x, y + 14), label);
            const int from = kMargin + f.x + painter_.fontMetrics().horizontalAdvance(label) + 6;
            painter_.drawLine(from, y + 16, kMargin + f.end, y + 16);
        }
        if (!instruction.isEmpty()) {
            // A sentence a line, ending just above the exercises.
            painter_.setFont(fontOf(12, true));
            QString lines = instruction;
            lines.replace(lines.indexOf(QStringLiteral(". ")), 2, QStringLiteral(".\n"));
            const int h = 2 * painter_.fontMetrics().lineSpacing();
            painter_.drawText(QRect(kMargin, kTop - 2 - h, w, h), Qt::AlignLeft | Qt::AlignVCenter,
                              lines);
        }
    }

    // Draws exercise number n into its place on the page.
    void exercise(int n, const SheetExercise& ex, PainterSurface& surface) {
        const int perPage = options_.perPage;
        const int index = (n - 1) % perPage;
        const int cellW = (page_.width() - 2 * kMargin) / columns(perPage);
        const int cellH = (page_.height() - kTop - kMargin - kFooter) / rows(perPage);
        const QRect cell(kMargin + (index % columns(perPage)) * cellW,
                         kTop + (index / columns(perPage)) * cellH, cellW, cellH);
        painter_.setPen(QPen(QColor(160, 160, 160), 1));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(cell.adjusted(2, 2, -2, -2));

        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(13, true));
        const QString title = QStringLiteral("Aufgabe %1").arg(n);
        painter_.drawText(cell.adjusted(10, 8, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
        // The task number calls the exercise up again in the program.
        const int after = painter_.fontMetrics().horizontalAdvance(title) + 22;
        painter_.setFont(fontOf(11, false));
        painter_.drawText(cell.adjusted(after, 10, -12, 0), Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("Nr. %1").arg(QString::fromStdString(ex.number)));

        // The figure in the upper part, the room for the working below it.
        const int figureH = perPage == 6 ? cellH - 68 : 250;
        const QRect area(cell.left() + 6, cell.top() + 28, cell.width() - 12, figureH);
        painter_.save();
        painter_.setClipRect(area);
        drawSheetFigure(*ex.solution,
                        PixelRect{area.left(), area.top(), area.width(), area.height()},
                        {surface, options_.separator});
        painter_.restore();

        painter_.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
        for (int y = area.bottom() + 24; y < cell.bottom() - 40; y += 24)
            painter_.drawLine(cell.left() + 12, y, cell.right() - 12, y);
        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(12, false));
        const int lineY = cell.bottom() - 14;
        painter_.drawText(QPoint(cell.left() + 10, lineY), QStringLiteral("Lösung:"));
        painter_.drawLine(cell.left() + 62, lineY + 2, cell.right() - 12, lineY + 2);
    }

    // The solutions from first on, count of them, under the page's head.
    void solutions(const std::vector<SolutionBlock>& blocks, const SheetPage& page,
                   const QString& group) {
        heading(page.continued ? QStringLiteral("Lösungen (Fortsetzung)")
                               : QStringLiteral("Lösungen"),
                group);
        painter_.setFont(fontOf(11, false));
        painter_.drawText(QRect(kMargin, kMargin + 44, page_.width() - 2 * kMargin, 18),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Dasselbe Blatt noch einmal: ") +
                              QString::fromStdString(againCommand(options_)));
        int y = kSolutionsTop;
        for (std::size_t i = page.first; i < page.first + page.count; ++i) {
            const SolutionBlock& b = blocks[i];
            painter_.setFont(fontOf(13, false));
            painter_.drawText(QRect(kMargin, y, 110, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                              b.head);
            painter_.drawText(QRect(kMargin + 110, y, page_.width() - 2 * kMargin - 110, kLine),
                              Qt::AlignLeft | Qt::AlignVCenter, b.line);
            y += kLine + 2;
            painter_.setFont(fontOf(11, false));
            for (const QString& step : b.steps) {
                painter_.drawText(
                    QRect(kMargin + 126, y, page_.width() - 2 * kMargin - 126, kLine - 2),
                    Qt::AlignLeft | Qt::AlignVCenter, step);
                y += kLine - 2;
            }
            y += 2;
        }
    }

    QPainter& painter() { return painter_; }
    bool finish() { return painter_.end(); }

private:
    QPdfWriter& writer_;
    QPainter painter_;
    const SheetOptions& options_;
    QRect page_;
    int pages_;
    int pageNumber_ = 0;
};

std::vector<SolutionBlock> solutionBlocks(const std::vector<SheetExercise>& exercises,
                                          bool workedSteps, const std::string& separator) {
    std::vector<SolutionBlock> blocks;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        SolutionBlock b;
        b.head = QStringLiteral("Aufgabe %1:").arg(i + 1);
        b.line = QString::fromStdString(solutionLine(*exercises[i].solution, separator));
        if (workedSteps)
            b.steps = exercises[i].steps(separator);
        blocks.push_back(b);
    }
    return blocks;
}

} // namespace

std::vector<SheetPage> sheetPages(const std::vector<std::vector<int>>& heights, int perPage,
                                  int room) {
    std::vector<SheetPage> pages;
    for (std::size_t g = 0; g < heights.size(); ++g) {
        const int group = static_cast<int>(g);
        const std::size_t n = heights[g].size();
        const auto per = static_cast<std::size_t>(perPage);
        for (std::size_t first = 0; first < n; first += per)
            pages.push_back(
                {SheetPage::Kind::Exercises, group, first, std::min(per, n - first), first > 0});
        int y = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int h = heights[g][i];
            SheetPage& last = pages.back();
            if (last.kind == SheetPage::Kind::Solutions && y + h <= room) {
                ++last.count;
                y += h;
            } else {
                pages.push_back({SheetPage::Kind::Solutions, group, i, 1,
                                 last.kind == SheetPage::Kind::Solutions});
                y = h;
            }
        }
    }
    return pages;
}

void writePdf(QIODevice& device, const SheetOptions& options,
              const std::vector<std::vector<SheetExercise>>& groups) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kResolution);
    writer.setTitle(QStringLiteral("Strahlensätze – Arbeitsblatt %1").arg(options.seed));
    writer.setCreator(QStringLiteral("strahlen-blatt"));

    bool single = true;
    for (const SheetExercise& ex : groups[0])
        single = single && ex.solution->unknowns().size() == 1;
    const QString instruction = QString::fromStdString(instructionText(single, false));

    // Every page is known before the first is drawn, for "Seite i von n".
    std::vector<std::vector<SolutionBlock>> blocks;
    std::vector<std::vector<int>> heights;
    for (const auto& group : groups) {
        blocks.push_back(solutionBlocks(group, options.workedSteps, options.separator));
        heights.emplace_back();
        for (const SolutionBlock& b : blocks.back())
            heights.back().push_back(b.height());
    }
    const std::vector<SheetPage> pages =
        sheetPages(heights, options.perPage, SheetPainter::solutionRoom(writer.height()));

    SheetPainter sheet(writer, options, static_cast<int>(pages.size()));
    PainterSurface surface(sheet.painter(), programFont());
    for (const SheetPage& page : pages) {
        const QString group = options.groups > 1 ? groupName(page.group) : QString();
        sheet.newPage(group);
        const auto g = static_cast<std::size_t>(page.group);
        if (page.kind == SheetPage::Kind::Solutions) {
            sheet.solutions(blocks[g], page, group);
            continue;
        }
        sheet.heading(QStringLiteral("Strahlensätze – Arbeitsblatt"), group);
        sheet.pupilLines(page.continued ? QString() : instruction);
        for (std::size_t i = page.first; i < page.first + page.count; ++i)
            sheet.exercise(static_cast<int>(i) + 1, groups[g][i], surface);
    }
    if (!sheet.finish())
        throw SheetError("Das PDF ließ sich nicht fertigstellen");
}

} // namespace strahlen
