#include "zelvar/control/resources.h"

#include <QFile>
#include <QStringList>

// Outside any namespace, as the resource initialiser is declared there. It
// pulls the compiled resources in wherever the control's archive is linked.
static void EnsureResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(zelvar);
        return true;
    }();
    (void)done;
}

namespace zelvar {

namespace {

QByteArray ReadFile(const QString& path)
{
    EnsureResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// "number<TAB>text" or "name<TAB>text" a line.
QString Lookup(const QString& path, const QString& key)
{
    const QString all = QString::fromUtf8(ReadFile(path));
    for (const QString& line : all.split(u'\n')) {
        qsizetype tab = line.indexOf(u'\t');
        if (tab > 0 && line.left(tab) == key)
            return line.mid(tab + 1).trimmed();
    }
    return {};
}

} // namespace

QByteArray LoadResource(const char* kind, int id)
{
    return ReadFile(QStringLiteral(":/zelvar/%1/%2").arg(QString::fromLatin1(kind)).arg(id));
}

QString LoadResourceString(int id) { return Lookup(QStringLiteral(":/zelvar/strings"), QString::number(id)); }

QString VersionValue(const QString& name) { return Lookup(QStringLiteral(":/zelvar/version"), name); }

} // namespace zelvar
