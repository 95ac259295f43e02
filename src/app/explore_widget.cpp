#include "explore_widget.h"

#include "platform/qt/program_font.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace strahlen {

// The area that shows the core's drawing; its size is the figure's area.
class ExploreArea final : public QWidget {
public:
    explicit ExploreArea(ExploreWidget& owner) : QWidget(&owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(QStringLiteral("Figur zum Entdecken"));
        setMinimumSize(200, 150);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        owner_.surface_.resize(size());
        owner_.explorer_.setArea(width(), height());
        owner_.refresh();
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect shown = event->rect().intersected(owner_.surface_.image().rect());
        painter.fillRect(event->rect(), Qt::white);
        if (!shown.isEmpty())
            painter.drawImage(shown, owner_.surface_.image(), shown);
    }

private:
    ExploreWidget& owner_;
};

// One handle: transparent, focusable, named; keys and drags go to the core.
class HandleWidget final : public QWidget {
public:
    HandleWidget(ExploreWidget& owner, int index, QWidget* parent)
        : QWidget(parent), owner_(owner), index_(index) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::OpenHandCursor);
        resize(24, 24);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        static constexpr std::pair<int, ExploreKey> kKeys[] = {{Qt::Key_Left, ExploreKey::Left},
                                                               {Qt::Key_Right, ExploreKey::Right},
                                                               {Qt::Key_Up, ExploreKey::Up},
                                                               {Qt::Key_Down, ExploreKey::Down}};
        for (const auto& [key, move] : kKeys)
            if (event->key() == key) {
                owner_.keyOn(index_, move, event->modifiers() & Qt::ShiftModifier);
                return;
            }
        QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        owner_.selected_ = index_;
        owner_.refresh();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        if (owner_.selected_ == index_) {
            owner_.selected_ = -1;
            owner_.refresh();
        }
        QWidget::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        setFocus(Qt::MouseFocusReason);
        grab_ = event->position().toPoint() - rect().center();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            owner_.dragTo(index_, mapToParent(event->position().toPoint()) - grab_);
    }

private:
    ExploreWidget& owner_;
    int index_;
    QPoint grab_; // where in the handle it was taken
};

ExploreWidget::ExploreWidget(QWidget* parent)
    : QWidget(parent), surface_(QSize(1, 1), programFont()) {
    setFont(programFont());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    area_ = new ExploreArea(*this);
    row->addWidget(area_, 1);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(8, 8, 8, 8);
    ratios_ = new QLabel(this);
    ratios_->setTextFormat(Qt::RichText);
    ratios_->setAccessibleName(QStringLiteral("Verhältnisse"));
    ratios_->setMinimumWidth(230);
    ratios_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ratios_->setWordWrap(true);
    loose_ = new QCheckBox(QStringLiteral("Parallelität &lösen"), this);
    newFigure_ = new QPushButton(QStringLiteral("&Neue Figur"), this);
    practise_ = new QPushButton(QStringLiteral("Diese Figur &üben"), this);
    for (QPushButton* b : {newFigure_, practise_})
        b->setAutoDefault(true); // Enter presses the focused button, not "Lösung"
    side->addWidget(ratios_);
    side->addWidget(loose_);
    side->addWidget(newFigure_);
    side->addWidget(practise_);
    side->addStretch(1);
    row->addLayout(side);

    connect(loose_, &QCheckBox::toggled, this, [this](bool on) {
        explorer_.setLoose(on);
        rebuildHandles();
        refresh();
    });
    connect(newFigure_, &QPushButton::clicked, this, [this] { explore(std::nullopt, separator_); });
    connect(practise_, &QPushButton::clicked, this, [this] {
        if (const auto recipe = explorer_.practice())
            emit practiseRequested(*recipe);
    });
}

ExploreWidget::~ExploreWidget() = default;

void ExploreWidget::explore(const std::optional<TaskRecipe>& task, const std::string& separator) {
    separator_ = separator;
    explorer_ = task ? Explorer::ofTask(*task) : Explorer::newFigure();
    const QSignalBlocker quiet(loose_);
    loose_->setChecked(false);
    explorer_.setArea(area_->width(), area_->height());
    rebuildHandles();
    refresh();
}

void ExploreWidget::setScale(int percent) {
    surface_.setScale(percent);
    refresh();
}

void ExploreWidget::rebuildHandles() {
    for (QWidget* w : handleWidgets_)
        delete w;
    handleWidgets_.clear();
    selected_ = -1;
    const auto handles = explorer_.handles();
    QWidget* before = nullptr;
    for (int h = 0; h < static_cast<int>(handles.size()); ++h) {
        auto* w = new HandleWidget(*this, h, area_);
        w->setAccessibleName(QString::fromStdString(handles[static_cast<std::size_t>(h)].name));
        w->setToolTip(w->accessibleName());
        w->show();
        if (before != nullptr)
            setTabOrder(before, w);
        before = w;
        handleWidgets_.push_back(w);
    }
    if (before != nullptr)
        setTabOrder(before, loose_);
    setTabOrder(loose_, newFigure_);
    setTabOrder(newFigure_, practise_);
}

void ExploreWidget::placeHandles() {
    const auto handles = explorer_.handles();
    for (std::size_t h = 0; h < handles.size() && h < handleWidgets_.size(); ++h) {
        QWidget* w = handleWidgets_[h];
        const TPoint p = pixelOf(handles[h].at);
        w->move(p.x - w->width() / 2, p.y - w->height() / 2);
    }
}

void ExploreWidget::showRatios() {
    QString html;
    for (const RatioGroup& g : explorer_.ratios(separator_)) {
        html += QStringLiteral("<p>");
        for (const RatioRow& row : g.rows)
            html += QStringLiteral("<span style=\"color:%1\">%2 %3</span><br>")
                        .arg(row.equal ? QStringLiteral("#1a7f37") : QStringLiteral("#c0282d"),
                             QString::fromStdString(row.text).toHtmlEscaped(),
                             row.equal ? QStringLiteral("✓") : QStringLiteral("✗"));
        html += QString::fromStdString(g.verdict).toHtmlEscaped() + QStringLiteral("</p>");
    }
    ratios_->setText(html);
    practise_->setEnabled(explorer_.allParallel()); // no theorem holds otherwise
}

void ExploreWidget::refresh() {
    explorer_.draw(surface_, separator_, selected_);
    placeHandles();
    showRatios();
    area_->update();
}

void ExploreWidget::keyOn(int h, ExploreKey key, bool shift) {
    if (explorer_.key(h, key, shift))
        refresh();
}

void ExploreWidget::dragTo(int h, QPoint pixel) {
    if (explorer_.drag(h, {static_cast<double>(pixel.x()), static_cast<double>(pixel.y())}))
        refresh();
}

} // namespace strahlen
