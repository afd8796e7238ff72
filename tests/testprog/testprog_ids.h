/* testprog_ids.h: the identifiers of the test program's dialog controls, shared by its resource
 * script and its code. */
#ifndef TESTPROG_IDS_H
#define TESTPROG_IDS_H

#define TD_OK 101
#define TD_HELP 102
#define TD_ICONIZE 103
#define TD_OFF 104
#define TD_ONDURING 106
#define TD_ATSTART 108
#define TD_SECONDS 109
#define TD_FONTS 111
#define TD_COLOURS 112
#define TD_BEEP 114
#define TD_ALARMON 115
#define TD_TIME 116
#define TD_HELP1 118
#define TD_HELP2 119
#define TD_HELP3 120
#define TD_HELP4 121
#define TD_HELP5 122
#define TD_AM 123
#define TD_PM 124
#define TD_NAME 125
#define TD_NAMELABEL 150

#endif
