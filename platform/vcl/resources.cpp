#include "vcl/resources.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <utility>

namespace {
std::string& rcdataFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string SetRCDataFolder(const std::string& folder) {
  return std::exchange(rcdataFolder(), folder);
}

std::shared_ptr<const std::vector<std::uint8_t>> LoadRCData(const std::string& name) {
  const QString upper = QString::fromStdString(name).toUpper();
  const std::string& folder = rcdataFolder();
  const QString path = folder.empty() ? QStringLiteral(":/rcdata/") + upper
                                      : QString::fromStdString(folder) + '/' + upper;
  static std::map<QString, std::shared_ptr<const std::vector<std::uint8_t>>> embedded;
  if (folder.empty()) {
    auto found = embedded.find(upper);
    if (found != embedded.end()) return found->second;
  }
  QFile file(path);
  if (upper.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    throw EResNotFound("Resource " + name + " not found");
  }
  const QByteArray bytes = file.readAll();
  // An empty file gives an empty description, which the stream reader reports as truncated.
  auto data = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  if (folder.empty()) embedded.emplace(upper, data);
  return data;
}
