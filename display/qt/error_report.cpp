#include "display/qt/error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
}

// A room's window need not be a widget, so the box is tied to it as a transient window, which is
// what a widget parent would do.
QMessageBox* NewErrorBox(QWindow* window, const QString& text) {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return nullptr;
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  if (window != nullptr) {
    box->winId();
    box->windowHandle()->setTransientParent(window);
  }
  return box;
}

}  // namespace

void ReportError(const QString& text) {
  PrintError(text);
  if (QMessageBox* box = NewErrorBox(nullptr, text)) box->exec();
}

QMessageBox* ShowError(QWindow* window, QMessageBox* open_box, const QString& text) {
  PrintError(text);
  if (open_box) {
    open_box->setText(text);
    return open_box;
  }
  QMessageBox* box = NewErrorBox(window, text);
  if (box) box->open();
  return box;
}
