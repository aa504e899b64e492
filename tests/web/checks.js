// The fetch checks print their lines on the console; the page runs under the game's own policy.
var Module = { print: console.log, printErr: console.error };
