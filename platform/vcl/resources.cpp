#include "resources.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace {
std::string& rcdataFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string SetRCDataFolder(const std::string& folder) {
  return std::exchange(rcdataFolder(), folder);
}

std::vector<std::uint8_t> LoadRCData(const std::string& name) {
  const QString upper = QString::fromStdString(name).toUpper();
  const std::string& folder = rcdataFolder();
  const QString path = folder.empty() ? QStringLiteral(":/rcdata/") + upper
                                      : QString::fromStdString(folder) + '/' + upper;
  QFile file(path);
  if (upper.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    throw EResNotFound("Resource " + name + " not found");
  }
  const QByteArray bytes = file.readAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
