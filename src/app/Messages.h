#pragma once

#include <string>

// The warnings every front end shows the same way, in its own message box.

// Why a file could not be read, as the front end found it.
enum class ReadFault { missing, folder, noRights, unreadable };

// "Не удалось открыть сцену из файла «name».", then, on the next line, why:
// the fault in reading, or the scene reader's own words about the line at
// fault.
std::string cannotOpen(const std::string &name, ReadFault why);
std::string cannotOpen(const std::string &name, const std::string &readerMessage);
// The scene could be read but the table cannot hold it: the first line alone.
std::string cannotOpen(const std::string &name);

// "Не удалось открыть сцену из ссылки.", then why.
std::string cannotOpenLink(bool newer);

// What the page says when the browser keeps the clipboard from it: of a
// picture, and above a link shown to be copied by hand.
std::string cannotCopy();
std::string copyLinkByHand();

// The first letter in capitals, Latin or Cyrillic, the rest as it is: the
// reader's messages start in lower case, to follow a line number.
std::string capitalised(std::string s);
