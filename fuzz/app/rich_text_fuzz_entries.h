#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app::fuzz {

// Bytes as a question's or an option's HTML: its character references decode (to valid UTF-8
// from valid UTF-8), its fonts are listed, the renderer is chosen, and the plain renderer lays it
// out without reading any file of this machine.
void readQuestionHtml(const uint8_t* data, size_t size);
// Bytes as a push message's user name (the first line) and text (the rest), drawn as the
// message list draws it: no file of this machine is read, and a plain text keeps every visible
// character, its links only of the kinds the opener takes.
void drawNotificationText(const uint8_t* data, size_t size);

std::vector<QByteArray> questionHtmlSeeds();
std::vector<QByteArray> notificationTextSeeds();

}  // namespace app::fuzz
