// The library's content is its Qt resources (the form stream TFORM1 and the icon MAINICON);
// this file only gives the static library a source of its own.
