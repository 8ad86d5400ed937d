#include "app/Commands.h"

#include <algorithm>

#include "lang/Language.h"

const std::vector<CommandEntry> &commandTable()
{
    using C = Command;
    return madeInLanguage([] {
        return std::vector<CommandEntry>{
            {C::open, "open", T("Открыть сцену…"), {"Ctrl+O"}},
            {C::save, "save", T("Сохранить сцену…"), {"Ctrl+S"}},
            {C::examples, "examples", T("Примеры")},
            {C::savePicture, "savePicture", T("Сохранить рисунок…"), {"Ctrl+E"}, false, true},
            {C::savePictureSvg, "savePictureSvg", T("Сохранить рисунок SVG…")},
            {C::copyPicture, "copyPicture", T("Копировать рисунок"), {"Ctrl+C"}},
            {C::print, "print", T("Печать…"), {"Ctrl+P"}},
            {C::shareLink, "shareLink", T("Ссылка на сцену")},
            // Undo and redo close a step still open themselves: they are no step.
            {C::undo, "undo", T("Отменить"), {"Ctrl+Z"}, false, true},
            {C::redo, "redo", T("Повторить"), {"Ctrl+Shift+Z", "Ctrl+Y"}},
            // What "строй" draws besides its walk: all off at every start, none saved.
            {C::precise, "precise", T("Точные линии"), {"Ctrl+L"}, true, true},
            {C::fieldLines, "fieldLines", T("Силовые линии"), {"Ctrl+F"}, true},
            {C::map, "map", T("Карта потенциала"), {"Ctrl+M"}, true},
            {C::family, "family", T("Семейство эквипотенциалей"), {"Ctrl+D"}, true},
            {C::arrows, "arrows", T("Стрелки поля"), {"Ctrl+G"}, true},
            // For a lesson on a projector.
            {C::fullScreen, "fullScreen", T("Во весь экран"), {"F11"}, true, true},
            {C::follow, "follow", T("Следить за зарядами"), {"Ctrl+R"}, true},
            {C::probe, "probe", T("Зонд"), {"Ctrl+I"}, true, true},
            // A grid to place charges on, off at start; a scene file keeps it.
            {C::grid, "grid", T("Сетка"), {"Ctrl+K"}, true},
            // A press and a drag on the background lay it; off, it is gone.
            {C::tape, "tape", T("Рулетка"), {"Ctrl+Shift+L"}, true},
            // Two probes that read φ at each and the difference; off, gone.
            {C::voltmeter, "voltmeter", T("Вольтметр"), {"Ctrl+Shift+V"}, true},
            // Each one more sensor, up to twenty.
            {C::sensor, "sensor", T("Датчик поля"), {"Ctrl+Shift+E"}},
            {C::removeSensors, "removeSensors", T("Убрать датчики")},
            // Each language named in itself; the choice is kept.
            {C::language, "language", T("Язык"), {}, false, true},
        };
    });
}

const CommandEntry &commandEntry(Command id)
{
    const std::vector<CommandEntry> &t = commandTable();
    return *std::find_if(t.begin(), t.end(), [id](const CommandEntry &e) { return e.id == id; });
}
