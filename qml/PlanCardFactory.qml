// Not "ComponentBehavior: Bound": a list's header made from a bound file's
// inline component never becomes ready in Qt 6.4, so the card's component
// is made here and handed to the list, with the page it belongs to. In an
// unbound file qmllint reports the use of the id `factory` inside the
// component as unqualified, so that one check is off here.
// Still needed? With a newer Qt, make the card an inline component of the
// bound page again and run the CleaningPlanUi tests: while the header never
// becomes ready, the start page shows no card.
// qmllint disable unqualified
import QtQuick

QtObject {
    id: factory
    // The content screen's page (StandardViewPage).
    property var screenPage
    readonly property Component card: Component {
        PlanCard {
            page: factory.screenPage
        }
    }
}
