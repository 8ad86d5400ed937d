// Qt outside the window: in the tool, which sees every layer but the window.
#include <QObject>
