#pragma once

namespace quorvel::ui {

class HomeActions;
class HomeScreen;

// The one place where what the main screen's buttons ask for meets what does it: every request signal of the screen
// goes to its operation of the home actions. Both must live as long as the connections matter; the connections end
// with either of them.
void connectHomeScreen(HomeScreen &screen, HomeActions &actions);

} // namespace quorvel::ui
