#include "vcl/resources.h"

#include <QByteArray>
#include <QFile>
#include <QResource>
#include <QString>
#include <map>
#include <utility>

namespace {

std::string& rcdataFolder() {
  static std::string folder;
  return folder;
}

// A Qt resource that tells a file from a folder.
class ResourceEntry final : public QResource {
 public:
  using QResource::isFile;
  using QResource::QResource;
};

// Bytes that live as long as the pointer to their view does.
std::shared_ptr<const TResourceBytes> heldBytes(QByteArray bytes) {
  struct Held {
    QByteArray bytes;
    TResourceBytes view;
  };
  auto held = std::make_shared<Held>();
  held->bytes = std::move(bytes);
  held->view = {reinterpret_cast<const std::uint8_t*>(held->bytes.constData()),
                static_cast<std::size_t>(held->bytes.size())};
  return {held, &held->view};
}

}  // namespace

std::string SetRCDataFolder(const std::string& folder) {
  return std::exchange(rcdataFolder(), folder);
}

std::shared_ptr<const TResourceBytes> LoadRCData(const std::string& name) {
  const QString upper = QString::fromStdString(name).toUpper();
  const std::string& folder = rcdataFolder();
  if (!folder.empty()) {
    QFile file(QString::fromStdString(folder) + '/' + upper);
    if (upper.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      throw EResNotFound("Resource " + name + " not found");
    }
    return heldBytes(file.readAll());
  }

  static std::map<QString, std::shared_ptr<const TResourceBytes>> embedded;
  auto found = embedded.find(upper);
  if (found != embedded.end()) return found->second;
  const ResourceEntry resource(QStringLiteral(":/rcdata/") + upper);
  if (upper.isEmpty() || !resource.isValid() || !resource.isFile()) {
    throw EResNotFound("Resource " + name + " not found");
  }
  // The build stores the descriptions uncompressed, so they are read where the executable
  // holds them; a compressed one is unpacked once.
  std::shared_ptr<const TResourceBytes> bytes =
      resource.compressionAlgorithm() == QResource::NoCompression
          ? std::make_shared<const TResourceBytes>(resource.data(),
                                                   static_cast<std::size_t>(resource.size()))
          : heldBytes(resource.uncompressedData());
  embedded.emplace(upper, bytes);
  return bytes;
}
