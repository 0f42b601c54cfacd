/*
 * Turns the signals of the screen into calls on the actions. Requests that may wait or open a
 * dialog go to the forms that start a coroutine, while a confirmed use is counted by a direct
 * call. Call it once for a pair: Qt keeps duplicate connections, so a second call would run each
 * operation twice per click.
 */
#include "ui/features/home/HomeConnections.h"

#include "ui/features/home/HomeActions.h"
#include "ui/features/home/HomeScreen.h"

namespace quorvel::ui {

void connectHomeScreen(HomeScreen &screen, HomeActions &actions)
{
    QObject::connect(&screen, &HomeScreen::addPhraseRequested, &actions, &HomeActions::requestAddPhrase);
    QObject::connect(&screen, &HomeScreen::editPhraseRequested, &actions, &HomeActions::requestEditPhrase);
    QObject::connect(&screen, &HomeScreen::deletePhraseRequested, &actions, &HomeActions::requestDeletePhrase);
    // The overload is named because there are two; this one takes just the phrase the signal
    // carries and reads the settings at that moment.
    QObject::connect(&screen, &HomeScreen::usageConfirmed, &actions,
                     qOverload<const Phrase &>(&HomeActions::handleUsageCount));
    QObject::connect(&screen, &HomeScreen::addImageRequested, &actions, &HomeActions::requestAddImage);
    QObject::connect(&screen, &HomeScreen::editImageRequested, &actions, &HomeActions::requestEditImage);
    QObject::connect(&screen, &HomeScreen::deleteImageRequested, &actions, &HomeActions::requestDeleteImage);
    QObject::connect(&screen, &HomeScreen::imageCopyRequested, &actions, &HomeActions::requestCopyImage);
    QObject::connect(&screen, &HomeScreen::imagePreviewRequested, &actions, &HomeActions::requestShowImage);
}

} // namespace quorvel::ui
