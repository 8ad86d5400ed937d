/*
 * Composes the warnings as plain text and leaves showing them to the caller. The one-argument
 * cannotOpen gives the first line with its line break, and the other two append the reason to it;
 * a scene reader's message is first given a capital letter and a closing full stop.
 */
#include "app/Messages.h"

#include <cstdint>

#include "lang/Language.h"

namespace {

std::string quoted(const std::string &name) { return T("«{1}»", {name}); }

} // namespace

std::string cannotOpen(const std::string &name)
{
    return T("Не удалось открыть сцену из файла {1}.", {quoted(name)}) + "\n";
}

std::string cannotOpen(const std::string &name, ReadFault why)
{
    switch (why) {
    case ReadFault::missing:
        return cannotOpen(name) + T("Такого файла нет.");
    case ReadFault::folder:
        return cannotOpen(name) + T("Это папка, а не файл.");
    case ReadFault::noRights:
        return cannotOpen(name) + T("Файл не удалось открыть для чтения: нет прав на чтение.");
    case ReadFault::unreadable:
        // The general reason stands after the switch, so the function returns a text for any
        // value.
        break;
    }
    return cannotOpen(name) + T("Файл не удалось прочитать.");
}

std::string cannotOpen(const std::string &name, const std::string &readerMessage)
{
    return cannotOpen(name) + capitalised(readerMessage) + ".";
}

std::string cannotOpenLink(bool newer)
{
    return std::string(T("Не удалось открыть сцену из ссылки.")) + "\n" +
           (newer ? T("Ссылку сделала более новая версия программы, чем эта.")
                  : T("Ссылка повреждена или обрезана."));
}

std::string cannotCopy()
{
    return T("Рисунок не удалось скопировать: браузер не даёт странице писать в буфер обмена.");
}

std::string copyLinkByHand()
{
    return T("Браузер не даёт странице писать в буфер обмена. Скопируйте ссылку на сцену отсюда:");
}

std::string capitalised(std::string s)
{
    // Past the end this gives 0, which matches no case, so an empty string comes back unchanged.
    // The cast keeps bytes above 127 from comparing as negative.
    const auto byte = [&](std::size_t i) { return i < s.size() ? uint8_t(s[i]) : 0; };
    if (byte(0) >= 'a' && byte(0) <= 'z') {
        s[0] = char(byte(0) - 'a' + 'A');
    } else if (byte(0) == 0xD0 && byte(1) >= 0xB0 && byte(1) <= 0xBF) { // а..п
        s[1] = char(byte(1) - 0x20);
    } else if (byte(0) == 0xD1 && byte(1) >= 0x80 && byte(1) <= 0x8F) { // р..я
        // The lead byte changes as well: р is D1 80 and Р is D0 A0.
        s[0] = char(0xD0);
        s[1] = char(byte(1) + 0x20);
    } else if (byte(0) == 0xD1 && byte(1) == 0x91) { // ё
        s[0] = char(0xD0);
        s[1] = char(0x81);
    }
    return s;
}
