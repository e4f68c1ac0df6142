#include "display/qt/error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
}

QMessageBox* NewErrorBox(QWidget* window, const QString& text) {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return nullptr;
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  return box;
}

}  // namespace

void ReportError(const QString& text) {
  PrintError(text);
  if (QMessageBox* box = NewErrorBox(nullptr, text)) box->exec();
}

QMessageBox* ShowError(QWidget* window, QMessageBox* open_box, const QString& text) {
  PrintError(text);
  if (open_box) {
    open_box->setText(text);
    return open_box;
  }
  QMessageBox* box = NewErrorBox(window, text);
  if (box) box->open();
  return box;
}
