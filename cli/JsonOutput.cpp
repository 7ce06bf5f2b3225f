/*
 * Turns program data into Qt JSON for --json output. PrintJson writes a finished object as
 * indented text, JsonText converts standard strings, and DifferencesJson builds one object for
 * each radio difference.
 */
#include "cli/JsonOutput.h"

#include "editors/RadioDifferences.h"

#include <QJsonDocument>

namespace {

// Memory, and any value not listed, falls through to "memory", so every part gets a name.
QString PartName(TRadioDifference::Part part) {
    switch (part) {
    case TRadioDifference::Part::Channel:
        return QStringLiteral("channel");
    case TRadioDifference::Part::Setting:
        return QStringLiteral("setting");
    case TRadioDifference::Part::Identity:
        return QStringLiteral("identity");
    case TRadioDifference::Part::Memory:
        break;
    }
    return QStringLiteral("memory");
}

} // namespace

void PrintJson(std::ostream& out, const QJsonObject& document) {
    out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

QString JsonText(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonArray DifferencesJson(const std::vector<TRadioDifference>& differences) {
    QJsonArray list;
    for (const TRadioDifference& d : differences) {
        QJsonObject entry{{"part", PartName(d.Where)},
                          {"name", JsonText(d.Name)},
                          {"address", static_cast<int>(d.Address)},
                          {"file", JsonText(d.Expected)},
                          {"radio", JsonText(d.Actual)}};
        // Only channel differences carry a "channel" key; other entries leave it out instead of
        // holding a placeholder.
        if (d.Where == TRadioDifference::Part::Channel) {
            entry.insert(QStringLiteral("channel"), d.Channel);
        }
        list.append(entry);
    }
    return list;
}
