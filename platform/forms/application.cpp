/*
 * Reads the folder from Qt, which needs its application object first.
 */
#include "platform/forms/application.h"

#include <QCoreApplication>

namespace forms {

std::string App::help_file;

std::string App::path() { return QCoreApplication::applicationDirPath().toStdString(); }

} // namespace forms
