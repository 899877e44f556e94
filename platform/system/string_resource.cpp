/*
 * Reads a numbered text whole; a resource that cannot be opened gives nullopt.
 */
#include "platform/system/string_resource.h"

#include <QFile>

std::optional<std::string> load_string_resource(std::uint32_t id)
{
    QFile f(QStringLiteral(":/strings/%1").arg(id));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll().toStdString();
}
