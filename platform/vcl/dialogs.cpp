#include "dialogs.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "forms.h"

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
    if (kind == DialogKind::Error) {
      auto* icon = new QLabel(&dialog);
      icon->setObjectName("icon");
      const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
      icon->setPixmap(
          dialog.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
      layout->addWidget(icon, 0, 0, Qt::AlignTop);
      textColumn = 1;
    }

    auto* label = new QLabel(&dialog);
    label->setObjectName("text");
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int halfWidth = area.width() / 2;
    if (label->fontMetrics().horizontalAdvance(label->text()) > halfWidth) {
      label->setWordWrap(true);
      label->setFixedWidth(halfWidth);
    }
    layout->addWidget(label, 0, textColumn);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName("ok");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok, 1, 0, 1, textColumn + 1, Qt::AlignHCenter);

    layout->activate();
    dialog.adjustSize();
    dialog.move(area.center() - dialog.rect().center());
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
