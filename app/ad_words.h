#pragma once

namespace app {

// Gives our own offline ads the words of the stored language (Russian, English, Spanish;
// English for any other id). Once is enough; repeating it changes nothing.
void installAdWords();

}  // namespace app
