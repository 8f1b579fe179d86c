#include "vcl/dialogs.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "vcl/forms.h"

namespace {

class QtDialogPresenter final : public DialogPresenter {
 public:
  void Present(DialogKind kind, const std::string& caption, const std::string& text) override {
    UseApplicationIcon();  // the dialog has no icon of its own
    QDialog dialog;
    dialog.setObjectName(kind == DialogKind::Info ? "InfoBox" : "ErrorDialog");
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QString::fromStdString(caption));

    auto* layout = new QGridLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    int textColumn = 0;
    QLabel* icon = nullptr;
    if (kind == DialogKind::Error) {
      icon = new QLabel(&dialog);
      icon->setObjectName("icon");
      const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
      icon->setPixmap(
          dialog.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
      layout->addWidget(icon, 0, 0, Qt::AlignTop);
      textColumn = 1;
    }

    auto* label = new QLabel;
    label->setObjectName("text");
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect area = screen != nullptr ? screen->availableGeometry() : whole;
    const int halfWidth = whole.width() / 2;
    if (label->fontMetrics().horizontalAdvance(label->text()) > halfWidth) {
      label->setWordWrap(true);
      label->setFixedWidth(halfWidth);
    }
    // The text sits in a frameless scroll area that is as large as the text while the dialog
    // fits on the screen, and scrolls once it would not.
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName("textArea");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Window);
    scroll->setWidget(label);
    const QSize content =
        label->wordWrap() ? QSize(halfWidth, label->heightForWidth(halfWidth)) : label->sizeHint();
    label->resize(content);
    scroll->setFixedSize(content);
    layout->addWidget(scroll, 0, textColumn);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName("ok");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok, 1, 0, 1, textColumn + 1, Qt::AlignHCenter);

    // The window frame is known only once the window is mapped: until then allow for a title
    // bar and thin borders.
    dialog.winId();
    QMargins frame = dialog.windowHandle()->frameMargins();
    if (frame.isNull()) {
      const int border = 4;
      frame = QMargins(border, dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                       border, border);
    }
    const QSize room = area.size().shrunkBy(frame);
    // What the dialog needs besides the text: its margins, the icon and the button row.
    const QMargins margins = layout->contentsMargins();
    QSize rest(
        margins.left() + margins.right(),
        margins.top() + margins.bottom() + layout->verticalSpacing() + ok->sizeHint().height());
    if (icon != nullptr) rest.rwidth() += icon->sizeHint().width() + layout->horizontalSpacing();
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize visible = content.boundedTo(room - rest);
    // A scroll bar in one direction takes room from the other.
    if (visible.height() < content.height()) visible.setWidth(visible.width() + bar);
    if (visible.width() < content.width()) visible.setHeight(visible.height() + bar);
    visible = visible.boundedTo(room - rest).expandedTo(QSize(bar, bar));
    scroll->setFixedSize(visible);

    layout->activate();
    dialog.adjustSize();
    // Centred on the screen, then kept inside its available area. A window moves by its
    // frame's corner.
    QRect placed(QPoint(), dialog.size().grownBy(frame));
    placed.moveCenter(whole.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
    dialog.move(placed.topLeft());
    ok->setFocus();
    dialog.exec();  // Esc rejects, which closes the dialog as well
  }
};

QtDialogPresenter qtPresenter;
DialogPresenter* currentPresenter = &qtPresenter;

void present(DialogKind kind, const std::string& text) {
  const std::string caption = Application != nullptr ? Application->Title() : std::string();
  currentPresenter->Present(kind, caption, text);
}

}  // namespace

DialogPresenter* SetDialogPresenter(DialogPresenter* presenter) {
  DialogPresenter* previous = currentPresenter == &qtPresenter ? nullptr : currentPresenter;
  currentPresenter = presenter != nullptr ? presenter : &qtPresenter;
  return previous;
}

void ShowInfoBox(const std::string& text) {
  present(DialogKind::Info, text);
}
void ShowErrorBox(const std::string& text) {
  present(DialogKind::Error, text);
}
