#pragma once
// The waiting time a tip's "Einwirkdauer:" paragraph names, for its timer.
//
// A paragraph names its times in plain German: "15 Minuten", "1 Stunde",
// "eine halbe Stunde", "2–3 Stunden", "über Nacht", "1–2 Tage",
// "2 Wochen". The timer runs for the first time the paragraph names, and for
// a range its lower end: the moment to look whether the remedy has done its
// work. "Über Nacht" counts as 8 hours. Times without a number ("mehrere
// Stunden") are passed over.

#include "Record.h"

#include <QString>
#include <optional>

namespace blinkwerk::waiting {

// The heading above the paragraph.
inline const QString kHeading = QStringLiteral("Einwirkdauer:");
inline constexpr qint64 kOvernightMs = 8LL * 60 * 60 * 1000;

// Milliseconds of the first time named, nothing when the text names none.
std::optional<qint64> parseDuration(const QString &paragraph);

// "15 Minuten", "1 Stunde", "1 Stunde 30 Minuten", "2 Tage", "2 Wochen".
QString durationText(qint64 ms);
// The time left on a running timer as a clock, rounded up to the second:
// "4:59", "1:59:59", "2 Tage 3:04:05".
QString countdownText(qint64 remainingMs);

// Whether rows[index] is the paragraph under an "Einwirkdauer:" heading
// (rows in the order shown).
bool isWaitingParagraph(const RecordList &rows, int index);

}  // namespace blinkwerk::waiting
