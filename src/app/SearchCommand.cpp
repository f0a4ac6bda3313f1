#include "SearchCommand.h"

#include "Content/Catalogue.h"
#include "Content/Fields.h"
#include "Content/KeyValueStore.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "views/ViewsInGruppe.h"

#include <QTemporaryDir>

namespace blinkwerk {

QStringList searchAllTips(const QString &text)
{
    using namespace fields;
    // A store of its own: the answer does not depend on the user's state.
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("search.sqlite")));
    const Record gruppe = ViewHandler::gibViewGruppenDetails(fields::AlleHausmittel, store);
    GruppenListe liste;
    liste.setzeInhalt(ViewHandler::gibViewKoepfeAusGruppe(gruppe, ViewTitel, store),
                      ViewsInGruppe::gesperrteFuerSuche(gruppe, store),
                      &Catalogue::forLanguage(MetadatenHandler::gibEingestellteSprachID(store)));
    liste.filtere(text);
    QStringList out;
    for (int row = 0; row < liste.count(); ++row)
        out.append(rec::text(liste.item(row), ViewTitel));
    return out;
}

}  // namespace blinkwerk
