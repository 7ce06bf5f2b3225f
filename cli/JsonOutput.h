#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <ostream>
#include <string>
#include <vector>

struct TRadioDifference;

// The machine-readable output of --json: one indented UTF-8 JSON document.
void PrintJson(std::ostream& out, const QJsonObject& document);

QString JsonText(const std::string& text);

// Each difference as an object: "part" (channel, setting, identity or memory),
// "channel" for a channel, "name", "address" and the texts of "file" and
// "radio".
QJsonArray DifferencesJson(const std::vector<TRadioDifference>& differences);
