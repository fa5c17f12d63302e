// Every MessageCode of the program: one named entry per row of the message catalogue
// (messages.cpp holds the texts), and the few statuses of the program's own that are not
// shown as a message. A status word is 0 for success or one of these.
#pragma once

enum MessageCode : int {
  kMsgWrongPassword = -1,  // "WARNING : Wrong Password." (with the tries left)
  kMsgInvalidDosVersion = -11,
  kMsgTooLittleMemory = -12,  // start-up only: shown as nothing
  kMsgFileOpenError = -13,
  kMsgOutOfMemory = -14,
  kMsgUnknownPagerType = -15,
  kMsgNotResponding = -16,  // "Pager is not responding." (F2 retries)
  kMsgEscape = -17,         // "Escape key is pressed. Abort"
  kMsgComPortFailed = -18,
  kMsgIncorrectChecksum = -19,
  kMsgBadPagerData = -21,
  kMsgUnprogrammed = -22,
  kMsgDownloadDisabled = -23,
  kMsgOtaDisabled = -24,
  kMsgBadChecksum = -25,
  kMsgNoAcknowledge = -26,  // F2 retries
  kMsgInvalidCode = -27,
  kMsgNoCodeEntered = -28,
  kMsgNoCodeExisted = -29,
  kMsgInvalidArchive = -30,
  kMsgDosError = -31,
  kMsgNoDiskSpace = -32,
  kMsgFileExists = -33,  // F2 overwrites
  kMsgNotProgrammed = -34,
  kMsgNoFileFound = -35,
  kMsgNotSynthesizable = -36,
  kMsgMoreThanTwoFrames = -37,
  kMsgNotInstalled = -38,  // the settings file could not be opened
  kMsgSerialNoMemory = -39,
  kMsgSerialBadArguments = -40,
  kMsgSerialInvalidPort = -41,
  kMsgSerialPortInUse = -42,
  kMsgSerialNoUart = -43,
  kMsgSerialNotSetUp = -44,
  kMsgSerialBadParity = -45,
  kMsgSerialBadDataBits = -46,
  kMsgSerialBadStopBits = -47,
  kMsgSerialBadBitRate = -48,
  kMsgSerialGeneralError = -49,
  kMsgNoActiveCode = -50,
  kMsgInvalidArchivePath = -51,
  kMsgMoreThanOneMaildrop = -52,
  kMsgDuplicateCodes = -53,
  kMsgReminderNeverAlerts = -54,
  kMsgNoMaildropOrExtendedMemory = -55,
  kMsgPagerNotSupported = -56,
  kMsgNotebookWithoutManualDelete = -57,
  kMsgPromptSizeExceeded = -58,
  kMsgCharacterSetMayNotSuit = -59,
  kMsgQuickPageMode = -60,
  kMsgKeepGoodMessagesMode = -61,
  kMsgReceiverAlwaysOnMode = -62,
  kMsgCharacterRomChanged = -63,  // F2 programs the prompts as English
  kMsgCodeplugCorrupted = -66,
  kMsgChirpMode = -67,
  kMsgIdeoAndAlpha = -68,
  kMsgInvalidIdeoCannedRange = -69,
  kMsgMaildropToneOnly = -70,
  kMsgInvalidEotCharacter = -71,
  kMsgInvalidBatteryLevel = -72,
  kMsgTunedValuesWarning = -73,   // F2 confirms
  kMsgNonRecommendedValue = -74,  // F2 programs the pager
  kMsgInvalidCannedRange = -75,   // F2 confirms
  kMsgNoMaildropMemory = -76,
  kMsgInvalidPromptCharacter = -77,
  kMsgReadLinkWithHistory = -78,
  kMsgSuperMailWithSubaddresses = -79,
  kMsgSubaddressMemoryLow = -80,
  kMsgSubaddressOverlap = -81,
  kMsgInvalidEncryptionKey = -82,
  kMsgSubaddressMemoryOut = -83,
  kMsgNo2400Baud = -84,
  kMsgNoZifReceiver = -85,
  kMsgSubaddressesNearlyUsed = -86,
  kMsgSubaddressMaximum = -87,
  kMsgHelpTopicTooBig = -90,
  kMsgSavedSuccessfully = -94,
  kMsgResetToDefaults = -95,  // F2 confirms
  kMsgReadSuccessfully = -96,
  kMsgNotSupportedYet = -97,
  kMsgSaveReplaces = -98,    // F8 saves
  kMsgPressF10ToExit = -99,  // F10 confirms

  // Statuses that are not catalogue rows: the operation has said all there is to say.
  // Program flow: stopped before writing the pager after a declined warning or a refusal
  // whose message was shown.
  kStatusNotProgrammed = -100,
  // Program flow: the image read from the pager could not be backed up; nothing was written.
  kStatusBackupFailed = -101,
  // Program flow: the pager's serial number is not the one the caller expects; nothing written.
  kStatusWrongSerial = -102,
  // Program flow: a dry run stopped after reading the target; nothing written.
  kStatusDryRun = -103,
  // Program flow: the image read back after programming differs from the one sent.
  kStatusVerifyFailed = -104,
  // Program flow: an image of another pager type than the pager's; nothing written.
  kStatusOtherType = -105,
  // Program flow: the caller's check of the target refused it (a pager already programmed in
  // this production run); nothing written.
  kStatusRepeatedPager = -106,
  // Program flow: the caller's check found the target holding what it was to be given already
  // (a programming that went through before the run was cut off); nothing written.
  kStatusAlreadyHolds = -107,
};
