// Build-time tool: writes the largest image of an .ico file as a PNG of the given size, for
// the desktop's icon theme.   icon_png <in.ico> <out.png> <size>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 4) {
    std::cerr << "usage: icon_png <in.ico> <out.png> <size>\n";
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]), "ICO");
  QImage largest;
  do {
    const QImage image = reader.read();
    if (!image.isNull() && image.width() > largest.width()) largest = image;
  } while (reader.jumpToNextImage());
  if (largest.isNull()) {
    std::cerr << "icon_png: " << argv[1] << " holds no image\n";
    return 1;
  }
  const int size = std::stoi(argv[3]);
  const QImage scaled = largest.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (!scaled.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::cerr << "icon_png: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
