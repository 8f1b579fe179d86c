#include "vcl/forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "formstream/form_stream.h"
#include "vcl/icon_image.h"
#include "vcl/resources.h"

namespace {

// The form's top-level window; it tells its form when the user closes it.
class FormWindow final : public QWidget {
 public:
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (onClose) onClose();
  }
};

void appendTabChain(const TWinControl& parent, std::vector<QWidget*>& chain) {
  std::vector<TWinControl*> children;
  for (TControl* control : parent.Controls()) {
    if (auto* winControl = dynamic_cast<TWinControl*>(control)) children.push_back(winControl);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TWinControl* child : children) {
    if (child->Widget() == nullptr) continue;
    chain.push_back(child->Widget());
    appendTabChain(*child, chain);
  }
}

// Icons decoded once per process and shared, as a resource is: every form of a class carries
// the same bytes. They are found by a hash of the bytes and their length rather than by a copy
// of the bytes. Null when the bytes are no icon.
const QIcon* decodedIcon(std::string_view data) {
  static std::map<std::pair<std::size_t, std::size_t>, QIcon> icons;
  const std::pair key(std::hash<std::string_view>{}(data), data.size());
  auto found = icons.find(key);
  if (found != icons.end()) return &found->second;
  QImage image = DecodeIconImage({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
  if (image.isNull()) return nullptr;
  return &icons.emplace(key, QIcon(QPixmap::fromImage(std::move(image)))).first->second;
}

// The trees read from resources' bytes, kept while those bytes live, so that forms of one
// class created while the program starts read their description once. Their binary values
// (the icon) view the resource's bytes; an entry whose bytes have gone is never used again.
struct DescriptionEntry {
  std::weak_ptr<const TResourceBytes> bytes;
  std::shared_ptr<const FormObject> tree;
};
std::map<const void*, DescriptionEntry>& descriptionTrees() {
  static std::map<const void*, DescriptionEntry> trees;
  return trees;
}

std::shared_ptr<const FormObject> descriptionTree(
    const std::shared_ptr<const TResourceBytes>& bytes) {
  auto& trees = descriptionTrees();
  DescriptionEntry& entry = trees[bytes.get()];
  if (entry.tree == nullptr || entry.bytes.expired()) {
    std::erase_if(trees, [](const auto& item) { return item.second.bytes.expired(); });
    DescriptionEntry& fresh = trees[bytes.get()];
    fresh.tree = std::make_shared<const FormObject>(ReadFormStreamInPlace(*bytes));
    fresh.bytes = bytes;
    return fresh.tree;
  }
  return entry.tree;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner, int /*Dummy*/)
    : TWinControl(AOwner, new FormWindow, clBtnFace, false, false) {
  SetVisible(false);
  ApplyColor();
  ApplyFont();
  static_cast<FormWindow*>(Widget())->onClose = [this] {
    if (Application != nullptr && Application->MainForm() == this && Application->running_) {
      QCoreApplication::quit();
    }
  };
  ApplyWindowFlags();
}

TCustomForm::~TCustomForm() {
  if (Application != nullptr) Application->FormDestroyed(this);
  if (auto* window = static_cast<FormWindow*>(Widget())) window->onClose = nullptr;
  // The controls go first, while the window that holds their widgets still exists.
  DestroyComponents();
}

std::string TCustomForm::Caption() const {
  return Widget()->windowTitle().toStdString();
}
void TCustomForm::SetCaption(const std::string& value) {
  Widget()->setWindowTitle(QString::fromStdString(value));
}

int TCustomForm::ClientWidth() const {
  return Widget()->width();
}
int TCustomForm::ClientHeight() const {
  return Widget()->height();
}
void TCustomForm::SetClientWidth(int value) {
  ResizeClient(value, Widget()->height());
}
void TCustomForm::SetClientHeight(int value) {
  ResizeClient(Widget()->width(), value);
}

void TCustomForm::ResizeClient(int width, int height) {
  QWidget* window = Widget();
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window->resize(width, height);
  ApplyFixedSize();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  borderStyle_ = value;
  ApplyWindowFlags();
  ApplyFixedSize();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  borderIcons_ = value;
  ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags() {
  const auto has = [this](TBorderIcon icon) {
    return (borderIcons_ & static_cast<TBorderIcons>(icon)) != 0;
  };
  if (Loading()) return;  // once, when the description has been read: it makes a new window
  const bool dialog = borderStyle_ == TFormBorderStyle::bsDialog;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (borderStyle_ != TFormBorderStyle::bsNone) flags |= Qt::WindowTitleHint;
  if (has(TBorderIcon::biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (has(TBorderIcon::biMinimize) && !dialog) flags |= Qt::WindowMinimizeButtonHint;
  if (has(TBorderIcon::biMaximize) && !dialog) flags |= Qt::WindowMaximizeButtonHint;
  if (has(TBorderIcon::biHelp)) flags |= Qt::WindowContextHelpButtonHint;
  if (borderStyle_ == TFormBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
  QWidget* window = Widget();
  const bool shown = window->isVisible();
  const QSize size = window->size();
  window->setWindowFlags(flags);
  ResizeClient(size.width(), size.height());  // new flags make a new native window
  if (shown) window->show();
}

void TCustomForm::ApplyFixedSize() {
  QWidget* window = Widget();
  if (borderStyle_ == TFormBorderStyle::bsDialog || borderStyle_ == TFormBorderStyle::bsSingle) {
    window->setFixedSize(window->size());
  } else {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TCustomForm::Close() {
  Widget()->close();
}

void TCustomForm::TabOrderChanged() {
  if (!Loading()) UpdateTabChain();
}

void TCustomForm::UpdateTabChain() {
  std::vector<QWidget*> chain;
  appendTabChain(*this, chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TCustomForm::ReadDescription(const TPublishedTable& table) {
  const auto bytes = LoadRCData(table.ClassName());
  LoadFormObject(*this, *descriptionTree(bytes), table);
}

void TCustomForm::ForgetDescriptions() {
  descriptionTrees().clear();
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  ApplyWindowFlags();
  ApplyFixedSize();
  UpdateTabChain();
}

bool TCustomForm::SetProperty(const FormProperty& property, TFormReader& reader) {
  const std::string& name = property.name;
  if (name == "Caption") {
    SetCaption(TFormReader::String(property));
  } else if (name == "ClientWidth") {
    SetClientWidth(TFormReader::Integer(property));
  } else if (name == "ClientHeight") {
    SetClientHeight(TFormReader::Integer(property));
  } else if (name == "Left" || name == "Top") {
    // poDefaultPosOnly: the window system chooses the first position.
    (void)TFormReader::Integer(property);
  } else if (name == "Visible") {
    // A form is shown by Show or by TApplication::Run, never while it is read.
    if (TFormReader::Boolean(property)) TFormReader::InvalidValue(property, "False");
  } else if (name == "BorderStyle") {
    using enum TFormBorderStyle;
    SetBorderStyle(static_cast<TFormBorderStyle>(
        TFormReader::Enumerated(property, {{"bsDialog", static_cast<unsigned>(bsDialog)},
                                           {"bsSingle", static_cast<unsigned>(bsSingle)},
                                           {"bsSizeable", static_cast<unsigned>(bsSizeable)},
                                           {"bsNone", static_cast<unsigned>(bsNone)}})));
  } else if (name == "BorderIcons") {
    using enum TBorderIcon;
    SetBorderIcons(static_cast<TBorderIcons>(
        TFormReader::SetFlags(property, {{"biSystemMenu", static_cast<unsigned>(biSystemMenu)},
                                         {"biMinimize", static_cast<unsigned>(biMinimize)},
                                         {"biMaximize", static_cast<unsigned>(biMaximize)},
                                         {"biHelp", static_cast<unsigned>(biHelp)}})));
  } else if (name == "Position") {
    using enum TPosition;
    SetPosition(static_cast<TPosition>(TFormReader::Enumerated(
        property, {{"poDefaultPosOnly", static_cast<unsigned>(poDefaultPosOnly)},
                   {"poDesigned", static_cast<unsigned>(poDesigned)}})));
  } else if (name == "Icon.Data") {
    if (property.value.type != FormValueType::Binary) {
      TFormReader::InvalidValue(property, "binary data");
    }
    const std::string_view data = property.value.binary();
    if (data.empty()) {
      Widget()->setWindowIcon(QIcon());  // no icon of its own: the application's shows
      UseApplicationIcon();
      return true;
    }
    const QIcon* icon = decodedIcon(data);
    if (icon == nullptr) TFormReader::InvalidValue(property, "an icon (.ico data)");
    Widget()->setWindowIcon(*icon);
  } else if (name == "Scaled") {
    scaled_ = TFormReader::Boolean(property);
  } else if (name == "PixelsPerInch") {
    // The description is drawn at 96 dpi, Qt's device-independent pixel.
    pixelsPerInch_ = TFormReader::Integer(property);
    if (pixelsPerInch_ != 96) TFormReader::InvalidValue(property, "96");
  } else if (name == "OldCreateOrder") {
    oldCreateOrder_ = TFormReader::Boolean(property);
  } else if (name == "TextHeight") {
    textHeight_ = TFormReader::Integer(property);
  } else if (name == "TabOrder" || name == "TabStop") {
    return false;
  } else {
    return TWinControl::SetProperty(property, reader);
  }
  return true;
}
