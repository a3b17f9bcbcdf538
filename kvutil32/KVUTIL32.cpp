// Exports of the utility library.
