// Ombrix: start-up. The application takes its title, the main window is
// created (showing the splash meanwhile), the hidden About window is
// created, and the event loop runs until the main window closes.

#include "Application.h"
#include "Platform.h"
#include "ProductInfo.h"
#include "Uombrix.h"
#include "Unit_About.h"

#include <QIcon>

int main(int argc, char** argv)
{
    using namespace ombrix;
    TApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(product::kDesktopId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/ombrix.svg")));

    QtPlatform platform;
    ErrorReport::SetPlatform(&platform);

    TForm1 form1(platform);
    TForm_About about;
    form1.SetAboutForm(&about);
    form1.show();
    return app.exec();
}
