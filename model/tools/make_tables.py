#!/usr/bin/env python3
"""Generates the built-in prompt texts, the default-availability tables and the five factory
images of the configuration model.

    python3 model/tools/make_tables.py            # writes the three .inc files next to model/
    python3 model/tools/make_tables.py --check    # fails when a written file is out of date

Outputs (committed, included by the model's C++ files):
    model/default_prompt_texts.inc   every language's default text of every prompt role
    model/availability_tables.inc    the built-in prompt indexes (type 32 and the others)
    model/factory_image_bytes.inc    the five 768-byte images of unprogrammed pagers

Where the data comes from:
  * Latin-script texts: translations made for this program, written in capitals in the pager's
    6-bit prompt alphabet. National letters use the position the language's national character
    set gives them (German [ \\ ] = A-, O-, U-umlaut; Swedish and Finnish [ \\ ] = A-umlaut,
    O-umlaut, A-ring; Danish and Norwegian [ \\ ] = AE, O-slash, A-ring; Portuguese [ \\ ] =
    A-tilde, C-cedilla, O-tilde; Spanish \\ = N-tilde). Swiss German spells umlauts out.
    Hebrew texts are transliterated into Latin capitals: the pager keeps Hebrew under the
    English language code and has no Hebrew character ROM.
  * Russian: the pager's 7-bit Cyrillic form (KOI-7: the KOI8-R code of the capital letter with
    the high bit cleared, 0x60..0x7F).
  * Russian (Lat/Cyr) and Ukrainian: the pager's Latin/Cyrillic set. Cyrillic capitals that look
    like Latin capitals are written with those; the others sit at the small letters a..w in the
    order of LAT_CYR_SMALL below; 0x0F is the apostrophe.
  * Traditional Chinese: the traditional-character set that shares GB 2312's code points
    (the code of a traditional character is the GB 2312 code of its simplified form); the
    texts below are written in those simplified forms, Taiwan wording, the traditional text in
    the comment. Simplified Chinese: GB 2312. Both with the high bit of each byte cleared.
  * Thai: TIS-620 codes; a prompt the Thai pager keeps in ROM holds its run of 0xA0 blanks.
  * Korean (type 35): KS X 1001 (EUC-KR) codes with the high bit cleared, padded with the
    double-byte blank "!!".
  * Availability: the prompt ROM layout of the pager family as this program models it (see
    AVAILABLE_* below).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.dirname(HERE)

# ------------------------------------------------------------------------------------------
# Prompt roles: the prompt numbers of types other than 32 (0..45), then the two prompts that
# only type 32 has (its 42 and 43).
ROLES = 48
ROLE_SOURCE1 = 30
ROLE_ALARM_ON_32 = 46
ROLE_ALARM_OFF_32 = 47

# Type-32 prompt number -> role.
ROLE_OF_32 = (list(range(0, 13)) + [29] + list(range(14, 18)) + list(range(30, 46)) +
              [18, 19, 20, 21, 22, 23, 24, 25, 46, 47, 26, 27, 28])
assert len(ROLE_OF_32) == 47

# Longest Latin text of each role.
def latin_max(role):
    if role in (6, 7, 15):
        return 19
    if role == 21:
        return 18
    if role in (24, 25):
        return 9
    return 20

# Longest ideographic text (bytes) that fits the role's run on every pager type.
def ideo_max(role):
    if role >= ROLE_SOURCE1 and role < ROLE_SOURCE1 + 16:
        return 8
    return {0: 8, 4: 8, 5: 8, 9: 8, 20: 8, 28: 8, 18: 12, 19: 14, 24: 6, 25: 6}.get(role, 10)

LANGUAGES = [
    "English", "German", "German/Swiss", "French", "Swedish", "Danish", "Norwegian",
    "European Portuguese", "LA & C Portuguese", "European Spanish", "LA & C Spanish", "Italian",
    "Finnish", "Dutch", "Malay", "Traditional Chinese", "Simplified Chinese", "Thai", "Hebrew",
    "Korean", "Russian", "Russian (Lat/Cyr)", "Ukrainian",
]

# Per language: roles 0..29 (role 13 is the prompt-13 text of types other than 32, exactly as
# the pager family ships it), the word for "source", and the two type-32 alarm prompts.
def T(*texts):
    assert len(texts) == 33, (len(texts), texts[0])
    return list(texts)

LATIN = {}
LATIN[0] = T("SET AUTO ON/OFF", "CHOOSE ALERT", "AUDIBLE ALERT", "SILENT ALERT", "LOCK MESSAGE",
             "UNLOCK MESSAGE", "DELETE MESSAGE", "DELETE ALL MESSAGES", "ADD TO NOTEBOOK",
             "PRINT ONE MESSAGE", "PRINT ALL MESSAGES", "MAILDROP ALERT ON",
             "MAILDROP ALERT OFF", "SET TIME AND ALARM  ", "SET MESSAGE ALARM", "TURN PAGER OFF",
             "ESCAPE", "DUPLICATE MESSAGE", "PAGER DISABLED", "WELCOME", "STANDARD ALERT",
             "PLEASING ALERT", "CHIRPING ALERT", "NO MESSAGE ALERT", "ON", "OFF", "SET ALARM",
             "NOTEBOOK", "MEMORY FULL", "SET TIME", "SOURCE", "ALARM ON", "ALARM OFF")
LATIN[1] = T("AUTO EIN/AUS STELLEN", "SIGNAL W[HLEN", "TONSIGNAL", "STUMMES SIGNAL",
             "NACHRICHT SPERREN", "NACHRICHT FREIGEBEN", "NACHRICHT L\\SCHEN", "ALLE L\\SCHEN",
             "INS NOTIZBUCH", "NACHRICHT DRUCKEN", "ALLE DRUCKEN", "MAILDROP-SIGNAL EIN",
             "MAILDROP-SIGNAL AUS", "UHRZEIT / WECKER    ", "NACHRICHTENWECKER",
             "PAGER AUSSCHALTEN", "ZUR]CK", "DOPPELTE NACHRICHT", "PAGER GESPERRT",
             "WILLKOMMEN", "STANDARDSIGNAL", "ANGENEHMES SIGNAL", "ZIRPSIGNAL",
             "KEINE NACHRICHT", "EIN", "AUS", "WECKER STELLEN", "NOTIZBUCH", "SPEICHER VOLL",
             "UHRZEIT STELLEN", "QUELLE", "WECKER EIN", "WECKER AUS")
LATIN[2] = T("AUTO EIN/AUS STELLEN", "SIGNAL WAEHLEN", "TONSIGNAL", "STUMMES SIGNAL",
             "NACHRICHT SPERREN", "NACHRICHT FREIGEBEN", "NACHRICHT LOESCHEN", "ALLE LOESCHEN",
             "INS NOTIZBUCH", "NACHRICHT DRUCKEN", "ALLE DRUCKEN", "MAILDROP-SIGNAL EIN",
             "MAILDROP-SIGNAL AUS", "UHRZEIT / WECKER    ", "NACHRICHTENWECKER",
             "PAGER AUSSCHALTEN", "ZURUECK", "DOPPELTE NACHRICHT", "PAGER GESPERRT",
             "WILLKOMMEN", "STANDARDSIGNAL", "ANGENEHMES SIGNAL", "ZIRPSIGNAL",
             "KEINE NACHRICHT", "EIN", "AUS", "WECKER STELLEN", "NOTIZBUCH", "SPEICHER VOLL",
             "UHRZEIT STELLEN", "QUELLE", "WECKER EIN", "WECKER AUS")
LATIN[3] = T("MARCHE/ARRET AUTO", "CHOIX ALERTE", "ALERTE SONORE", "ALERTE SILENCIEUSE",
             "VERROUILLER MESSAGE", "DEVERROUILLER MSG", "EFFACER MESSAGE", "EFFACER TOUS MSG",
             "AJOUT AU CARNET", "IMPRIMER MESSAGE", "IMPRIMER TOUS MSG", "ALERTE MAILDROP OUI",
             "ALERTE MAILDROP NON", "REGL.HEURE ET ALARME", "ALARME MESSAGE",
             "ETEINDRE RECEPTEUR", "SORTIE", "MESSAGE EN DOUBLE", "RECEPTEUR BLOQUE",
             "BIENVENUE", "ALERTE STANDARD", "ALERTE AGREABLE", "ALERTE GAZOUILLIS",
             "ALERTE SANS MESSAGE", "MARCHE", "ARRET", "REGLER ALARME", "CARNET",
             "MEMOIRE PLEINE", "REGLER HEURE", "SOURCE", "ALARME MARCHE", "ALARME ARRET")
LATIN[4] = T("ST[LL IN AUTO P]/AV", "V[LJ SIGNAL", "H\\RBAR SIGNAL", "TYST SIGNAL",
             "L]S MEDDELANDE", "L]S UPP MEDDELANDE", "RADERA MEDDELANDE", "RADERA ALLA",
             "TILL ANTECKNINGAR", "SKRIV UT MEDDELANDE", "SKRIV UT ALLA", "MAILDROPSIGNAL P]",
             "MAILDROPSIGNAL AV", "ST[LL TID OCH ALARM ", "MEDDELANDEALARM",
             "ST[NG AV S\\KAREN", "AVBRYT", "DUBBLETT", "S\\KARE SP[RRAD", "V[LKOMMEN",
             "STANDARDSIGNAL", "BEHAGLIG SIGNAL", "KVITTRANDE SIGNAL", "INGET MEDDELANDE",
             "P]", "AV", "ST[LL ALARM", "ANTECKNINGAR", "MINNET FULLT", "ST[LL TID", "K[LLA",
             "ALARM P]", "ALARM AV")
LATIN[5] = T("AUTO TIL/FRA", "V[LG ALARM", "H\\RBAR ALARM", "LYDL\\S ALARM", "L]S BESKED",
             "L]S BESKED OP", "SLET BESKED", "SLET ALLE BESKEDER", "TIL NOTESBOG",
             "UDSKRIV BESKED", "UDSKRIV ALLE", "MAILDROP ALARM TIL", "MAILDROP ALARM FRA",
             "INDSTIL TID OG ALARM", "BESKEDALARM", "SLUK PERSONS\\GER", "TILBAGE",
             "DUBLET BESKED", "PERSONS\\GER SP[RRET", "VELKOMMEN", "STANDARD ALARM",
             "BEHAGELIG ALARM", "KVIDRENDE ALARM", "INGEN BESKED ALARM", "TIL", "FRA",
             "INDSTIL ALARM", "NOTESBOG", "HUKOMMELSE FULD", "INDSTIL TID", "KILDE",
             "ALARM TIL", "ALARM FRA")
LATIN[6] = T("AUTO P]/AV", "VELG VARSEL", "H\\RBART VARSEL", "STILLE VARSEL", "L]S MELDING",
             "L]S OPP MELDING", "SLETT MELDING", "SLETT ALLE", "TIL NOTATBOK",
             "SKRIV UT MELDING", "SKRIV UT ALLE", "MAILDROPVARSEL P]", "MAILDROPVARSEL AV",
             "STILLE TID OG ALARM ", "MELDINGSALARM", "SL] AV PERSONS\\KER", "TILBAKE",
             "DUPLIKAT MELDING", "PERSONS\\KER SPERRET", "VELKOMMEN", "STANDARDVARSEL",
             "BEHAGELIG VARSEL", "KVITRENDE VARSEL", "INGEN MELDING", "P]", "AV",
             "STILL ALARM", "NOTATBOK", "MINNET ER FULLT", "STILL TID", "KILDE", "ALARM P]",
             "ALARM AV")
LATIN[7] = T("AUTO LIGAR/DESLIGAR", "ESCOLHER ALERTA", "ALERTA SONORO", "ALERTA SILENCIOSO",
             "BLOQUEAR MENSAGEM", "DESBLOQUEAR MENSAG.", "APAGAR MENSAGEM", "APAGAR TODAS",
             "GUARDAR NO BLOCO", "IMPRIMIR MENSAGEM", "IMPRIMIR TODAS", "ALERTA CAIXA LIGADO",
             "ALERTA CAIXA DESLIG", "ACERTAR HORA E DESPE", "ALARME DE MENSAGEM",
             "DESLIGAR O PAGER", "SAIR", "MENSAGEM DUPLICADA", "PAGER DESACTIVADO",
             "BEM-VINDO", "ALERTA NORMAL", "ALERTA SUAVE", "ALERTA CHILREADO",
             "ALERTA SEM MENSAGEM", "LIGADO", "DESLIGADO", "ACERTAR DESPERTADOR",
             "BLOCO DE NOTAS", "MEMORIA CHEIA", "ACERTAR HORA", "FONTE", "DESPERTADOR LIG.",
             "DESPERTADOR DESL.")
LATIN[8] = T("AUTO LIGA/DESLIGA", "ESCOLHER ALERTA", "ALERTA SONORO", "ALERTA SILENCIOSO",
             "TRAVAR MENSAGEM", "DESTRAVAR MENSAGEM", "APAGAR MENSAGEM", "APAGAR TODAS",
             "SALVAR NO BLOCO", "IMPRIMIR MENSAGEM", "IMPRIMIR TODAS", "ALERTA CAIXA LIGADO",
             "ALERTA CAIXA DESLIG", "AJUSTAR HORA/ALARME ", "ALARME DE MENSAGEM",
             "DESLIGAR O PAGER", "SAIR", "MENSAGEM REPETIDA", "PAGER DESATIVADO", "BEM-VINDO",
             "ALERTA PADR[O", "ALERTA SUAVE", "ALERTA DE GORJEIO", "ALERTA SEM MENSAGEM",
             "LIGA", "DESLIGA", "AJUSTAR ALARME", "BLOCO DE NOTAS", "MEMORIA CHEIA",
             "AJUSTAR HORA", "FONTE", "ALARME LIGADO", "ALARME DESLIGADO")
LATIN[9] = T("AUTO ENCENDER/APAGAR", "ELEGIR AVISO", "AVISO SONORO", "AVISO SILENCIOSO",
             "BLOQUEAR MENSAJE", "DESBLOQUEAR MENSAJE", "BORRAR MENSAJE", "BORRAR TODOS",
             "A\\ADIR A LA AGENDA", "IMPRIMIR MENSAJE", "IMPRIMIR TODOS", "AVISO BUZON ACTIVO",
             "AVISO BUZON INACTIVO", "AJUST.HORA Y ALARMA ", "ALARMA DE MENSAJE",
             "APAGAR BUSCAPERSONA", "SALIR", "MENSAJE DUPLICADO", "BUSCA DESACTIVADO",
             "BIENVENIDO", "AVISO NORMAL", "AVISO SUAVE", "AVISO DE GORJEO",
             "AVISO SIN MENSAJE", "ACTIVO", "INACTIVO", "AJUSTAR ALARMA", "AGENDA",
             "MEMORIA LLENA", "AJUSTAR HORA", "FUENTE", "ALARMA ACTIVA", "ALARMA INACTIVA")
LATIN[10] = T("AUTO PRENDER/APAGAR", "ELEGIR ALERTA", "ALERTA SONORA", "ALERTA SILENCIOSA",
              "BLOQUEAR MENSAJE", "DESBLOQUEAR MENSAJE", "BORRAR MENSAJE", "BORRAR TODOS",
              "AGREGAR A LIBRETA", "IMPRIMIR MENSAJE", "IMPRIMIR TODOS", "ALERTA BUZON ACTIVA",
              "ALERTA BUZON APAGADA", "AJUSTAR ALARMA/HORA ", "ALARMA DE MENSAJE",
              "APAGAR LOCALIZADOR", "SALIR", "MENSAJE REPETIDO", "LOCALIZADOR INACTIVO",
              "BIENVENIDO", "ALERTA NORMAL", "ALERTA SUAVE", "ALERTA DE TRINO",
              "ALERTA SIN MENSAJE", "PRENDIDO", "APAGADO", "AJUSTAR ALARMA", "LIBRETA",
              "MEMORIA LLENA", "AJUSTAR HORA", "FUENTE", "ALARMA PRENDIDA", "ALARMA APAGADA")
LATIN[11] = T("AUTO ACCESO/SPENTO", "SCEGLI AVVISO", "AVVISO ACUSTICO", "AVVISO SILENZIOSO",
              "BLOCCA MESSAGGIO", "SBLOCCA MESSAGGIO", "CANCELLA MESSAGGIO", "CANCELLA TUTTI",
              "AGGIUNGI A NOTE", "STAMPA MESSAGGIO", "STAMPA TUTTI", "AVVISO CASELLA ON",
              "AVVISO CASELLA OFF", "IMPOSTA ORA/ALLARME ", "ALLARME MESSAGGIO",
              "SPEGNI CERCAPERSONE", "ESCI", "MESSAGGIO DOPPIO", "CERCAPERSONE BLOCC.",
              "BENVENUTO", "AVVISO STANDARD", "AVVISO GRADEVOLE", "AVVISO CINGUETTIO",
              "AVVISO SENZA MSG", "ACCESO", "SPENTO", "IMPOSTA SVEGLIA", "BLOCCO NOTE",
              "MEMORIA PIENA", "IMPOSTA ORA", "FONTE", "SVEGLIA ACCESA", "SVEGLIA SPENTA")
LATIN[12] = T("AUTOM. P[[LLE/POIS", "VALITSE H[LYTYS", "[[NIH[LYTYS", "HILJAINEN H[LYTYS",
              "LUKITSE VIESTI", "AVAA VIESTI", "POISTA VIESTI", "POISTA KAIKKI", "MUISTIOON",
              "TULOSTA VIESTI", "TULOSTA KAIKKI", "POSTIH[LYTYS P[[LL[", "POSTIH[LYTYS POIS",
              "ASETA AIKA JA H[LYT.", "VIESTIH[LYTYS", "HAKULAITE POIS", "PALUU",
              "KAKSOISVIESTI", "HAKULAITE ESTETTY", "TERVETULOA", "PERUSH[LYTYS",
              "PEHME[ H[LYTYS", "SIRKUTTAVA H[LYTYS", "EI VIESTEJ[", "P[[LL[", "POIS",
              "ASETA H[LYTYS", "MUISTIO", "MUISTI T[YNN[", "ASETA AIKA", "L[HDE",
              "H[LYTYS P[[LL[", "H[LYTYS POIS")
LATIN[13] = T("AUTO AAN/UIT", "KIES SIGNAAL", "HOORBAAR SIGNAAL", "STIL SIGNAAL",
              "BERICHT VERGRENDELEN", "BERICHT ONTGRENDELEN", "BERICHT WISSEN", "ALLES WISSEN",
              "NAAR NOTITIEBOEK", "BERICHT AFDRUKKEN", "ALLES AFDRUKKEN",
              "MAILDROPSIGNAAL AAN", "MAILDROPSIGNAAL UIT", "TIJD INSTELLEN      ",
              "BERICHTALARM", "PAGER UITZETTEN", "TERUG", "DUBBEL BERICHT",
              "PAGER GEBLOKKEERD", "WELKOM", "STANDAARDSIGNAAL", "PRETTIG SIGNAAL",
              "TJILPEND SIGNAAL", "GEEN BERICHT", "AAN", "UIT", "ALARM INSTELLEN",
              "NOTITIEBOEK", "GEHEUGEN VOL", "TIJD INSTELLEN", "BRON", "ALARM AAN", "ALARM UIT")
LATIN[14] = T("AUTO HIDUP/MATI", "PILIH ISYARAT", "ISYARAT BUNYI", "ISYARAT SENYAP",
              "KUNCI MESEJ", "BUKA KUNCI MESEJ", "PADAM MESEJ", "PADAM SEMUA MESEJ",
              "TAMBAH KE BUKU NOTA", "CETAK SATU MESEJ", "CETAK SEMUA MESEJ",
              "ISYARAT PETI HIDUP", "ISYARAT PETI MATI", "SET WAKTU & ALARM   ",
              "SET ALARM MESEJ", "MATIKAN PAGER", "KELUAR", "MESEJ BERULANG",
              "PAGER TIDAK AKTIF", "SELAMAT DATANG", "ISYARAT BIASA", "ISYARAT LEMBUT",
              "ISYARAT KICAUAN", "TIADA MESEJ", "HIDUP", "MATI", "SET ALARM", "BUKU NOTA",
              "MEMORI PENUH", "SET WAKTU", "SUMBER", "ALARM HIDUP", "ALARM MATI")
LATIN[18] = T("HADLAKA/KIBUI AUTO.", "BHAR HATRAA", "HATRAA KOLIT", "HATRAA SHKETA",
              "NAAL HODAA", "PTAH HODAA", "MHAK HODAA", "MHAK KOL HAHODAOT", "HOSEF LEPINKAS",
              "HADPES HODAA", "HADPES HAKOL", "HATRAAT TEVA PEILA", "HATRAAT TEVA KVUIA",
              "KVA SHAA VESHAON    ", "SHAON HODAA", "KABE ET HAZIMUNIT", "YETZIA",
              "HODAA KFULA", "ZIMUNIT NEULA", "BRUHIM HABAIM", "HATRAA RGILA", "HATRAA NEIMA",
              "HATRAAT TZIUTZ", "EIN HODAOT", "PAIL", "KAVUI", "KVA SHAON", "PINKAS",
              "ZIKARON MALE", "KVA SHAA", "MAKOR", "SHAON PAIL", "SHAON KAVUI")

# Cyrillic texts, converted below.
CYRILLIC = {}
CYRILLIC[20] = T("АВТОВКЛ/ВЫКЛ", "ВЫБОР СИГНАЛА", "ЗВУКОВОЙ СИГНАЛ", "БЕЗЗВУЧНЫЙ СИГНАЛ",
                 "ЗАЩИТИТЬ СООБЩ.", "СНЯТЬ ЗАЩИТУ", "УДАЛИТЬ СООБЩЕНИЕ", "УДАЛИТЬ ВСЕ",
                 "В БЛОКНОТ", "ПЕЧАТЬ СООБЩЕНИЯ", "ПЕЧАТЬ ВСЕХ", "СИГНАЛ ЯЩИКА ВКЛ",
                 "СИГНАЛ ЯЩИКА ВЫКЛ", "ВРЕМЯ И БУДИЛЬНИК   ", "СИГНАЛ СООБЩЕНИЯ",
                 "ВЫКЛЮЧИТЬ ПЕЙДЖЕР", "ВЫХОД", "ПОВТОР СООБЩЕНИЯ", "ПЕЙДЖЕР ОТКЛЮЧЕН",
                 "ДОБРО ПОЖАЛОВАТЬ", "ОБЫЧНЫЙ СИГНАЛ", "ПРИЯТНЫЙ СИГНАЛ", "ЩЕБЕТ",
                 "НЕТ СООБЩЕНИЙ", "ВКЛ", "ВЫКЛ", "БУДИЛЬНИК", "БЛОКНОТ", "ПАМЯТЬ ПОЛНА",
                 "УСТАНОВКА ВРЕМЕНИ", "ИСТОЧНИК", "БУДИЛЬНИК ВКЛ", "БУДИЛЬНИК ВЫКЛ")
CYRILLIC[21] = [t.replace("/", " ") for t in CYRILLIC[20]]
CYRILLIC[22] = T("АВТОУВІМКНЕННЯ", "ВИБІР СИГНАЛУ", "ЗВУКОВИЙ СИГНАЛ", "БЕЗЗВУЧНИЙ СИГНАЛ",
                 "ЗАХИСТИТИ ПОВІД.", "ЗНЯТИ ЗАХИСТ", "ВИДАЛИТИ ПОВІД.", "ВИДАЛИТИ ВСЕ",
                 "ДО БЛОКНОТА", "ДРУК ПОВІДОМЛЕННЯ", "ДРУКУВАТИ ВСЕ", "СИГНАЛ СКРИНЬКИ УВ.",
                 "СИГНАЛ СКРИНЬКИ ВИМ.", "ЧАС І БУДИЛЬНИК     ", "СИГНАЛ ПОВІДОМЛЕННЯ",
                 "ВИМКНУТИ ПЕЙДЖЕР", "ВИХІД", "ПОВТОРНЕ ПОВІД.", "ПЕЙДЖЕР ВИМКНЕНО",
                 "ЛАСКАВО ПРОСИМО", "ЗВИЧАЙНИЙ СИГНАЛ", "ПРИЄМНИЙ СИГНАЛ", "ЩЕБЕТАННЯ",
                 "НЕМАЄ ПОВІДОМЛЕНЬ", "УВІМК", "ВИМК", "БУДИЛЬНИК", "БЛОКНОТ",
                 "ПАМ'ЯТЬ ПОВНА", "УСТАНОВИТИ ЧАС", "ДЖЕРЕЛО", "БУДИЛЬНИК УВІМК",
                 "БУДИЛЬНИК ВИМК")


def koi7(text):
    out = []
    for ch in text:
        if "А" <= ch <= "Я" or ch == "Ё":
            b = (ch if ch != "Ё" else "Е").encode("koi8_r")[0]
            assert 0xE0 <= b <= 0xFF, ch
            out.append(b & 0x7F)
        else:
            out.append(ord(ch))
    return bytes(out)


LAT_CYR_LOOKALIKE = {"А": "A", "В": "B", "Е": "E", "К": "K", "М": "M", "Н": "H", "О": "O",
                     "Р": "P", "С": "C", "Т": "T", "У": "Y", "Х": "X", "І": "I", "Ё": "E"}
LAT_CYR_SMALL = "БГДЖЗИЙЛПФЦЧШЩЪЫЬЭЮЯЄЇҐ"  # at 'a'..'w'
assert len(LAT_CYR_SMALL) == 23


def lat_cyr(text):
    out = []
    for ch in text:
        if ch in LAT_CYR_LOOKALIKE:
            out.append(ord(LAT_CYR_LOOKALIKE[ch]))
        elif ch in LAT_CYR_SMALL:
            out.append(ord("a") + LAT_CYR_SMALL.index(ch))
        elif ch == "'":
            out.append(0x0F)
        else:
            assert ch in " ." or ch.isdigit(), (ch, text)
            out.append(ord(ch))
    return bytes(out)


# ------------------------------------------------------------------------------------------
# Ideographic sets: roles 0..29 (13 = the prompt-13 text), the word for "source", and the two
# type-32 alarm prompts. The numbers of the source prompts are appended in the language's own
# numerals.
def I(*texts):
    assert len(texts) == 33, len(texts)
    return list(texts)

CN_NUMERALS = ["一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二", "十三",
               "十四", "十五", "十六"]

# Traditional Chinese (Taiwan wording). Traditional text: 自動開關 選擇提示 鈴聲提示 靜音提示
# 鎖定訊息 解鎖訊息 刪除訊息 全部刪除 存入記事本 列印訊息 全部列印 信箱提示開 信箱提示關
# 設時間鬧鐘 訊息鬧鐘 關機 離開 重複訊息 呼叫器已停用 歡迎使用 標準提示 悅耳提示 鳥鳴提示
# 無訊息提示 開 關 設定鬧鐘 記事本 記憶體滿 設定時間 訊源 鬧鐘開 鬧鐘關
CHINESE = {}
CHINESE[15] = I("自动开关", "选择提示", "铃声提示", "静音提示", "锁定讯息", "解锁讯息", "删除讯息",
                "全部删除", "存入记事本", "列印讯息", "全部列印", "信箱提示开", "信箱提示关",
                "设时间闹钟", "讯息闹钟", "关机", "离开", "重复讯息", "呼叫器已停用", "欢迎使用",
                "标准提示", "悦耳提示", "鸟鸣提示", "无讯息提示", "开", "关", "设定闹钟", "记事本",
                "记忆体满", "设定时间", "讯源", "闹钟开", "闹钟关")
# Simplified Chinese (mainland wording).
CHINESE[16] = I("自动开关", "选择提示", "响铃提示", "静音提示", "锁定信息", "解锁信息", "删除信息",
                "全部删除", "加入记事本", "打印信息", "全部打印", "信箱提示开", "信箱提示关",
                "设时间闹钟", "信息闹钟", "关机", "退出", "重复信息", "寻呼机已停用", "欢迎使用",
                "标准提示", "悦耳提示", "鸟鸣提示", "无信息提示", "开", "关", "设定闹钟", "记事本",
                "存储器满", "设定时间", "信源", "闹钟开", "闹钟关")


def gb7(text):
    b = text.encode("gb2312")
    assert all(x >= 0xA1 for x in b), text
    return bytes(x & 0x7F for x in b)


# Thai: the prompts the Thai pager lets the user change (Delete Message, Delete All Msgs, Turn
# Pager Off, Duplicate Msg, On, Off, Notebook) and the two greeting prompts; every other
# prompt stays in the pager's ROM and holds Thai blanks.
THAI = {6: "ลบข้อความ", 7: "ลบทั้งหมด", 15: "ปิดเครื่อง", 17: "ข้อความซ้ำ", 24: "เปิด", 25: "ปิด",
        27: "สมุดบันทึก", 18: "ระงับการใช้", 19: "ยินดีต้อนรับ"}

KOREAN_POWER_UP = "환영합니다"   # "welcome"
KOREAN_STATUS = "메시지 없음"     # "no messages"


def ks7(text, width):
    b = text.replace(" ", "\u3000").encode("euc-kr")
    b = bytes(x & 0x7F for x in b)
    assert len(b) <= width and len(b) % 2 == 0
    return b + b"!" * (width - len(b))


def role_bytes(lang, role):
    """The default text of a role in a language, as the bytes the prompt buffer holds."""
    if lang in LATIN or lang in CYRILLIC:
        src = LATIN.get(lang) or CYRILLIC[lang]
        if role < 30:
            text = src[role]
        elif role < 46:
            text = "%s %d" % (src[30], role - 29)
        else:
            text = src[31 + role - 46]
        if lang == 20:
            return koi7(text)
        if lang in (21, 22):
            return lat_cyr(text)
        return text.encode("ascii")
    if lang in CHINESE:
        src = CHINESE[lang]
        if role < 30:
            text = src[role]
        elif role < 46:
            text = src[30] + CN_NUMERALS[role - 30]
        else:
            text = src[31 + role - 46]
        return gb7(text)
    if lang == 17:
        if role in THAI:
            return THAI[role].encode("tis-620")
        return b"\xa0" * (10 if role == 13 else ideo_max(role))
    return b""  # Korean: only the two type-35 prompts (below)


# ------------------------------------------------------------------------------------------
# Checks of the texts against the pager's limits.
STD_ALPHABET = (b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" +
                bytes([0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D,
                       0x7E, 0x7F, 0x3F, 0x25, 0x26, 0x2F, 0x20, 0x3E, 0x3C, 0x22, 0x27, 0x2D,
                       0x2E]))
SMALL_ALPHABET = (b"0123456789abcdefghijklmnopqrstuvwxyz" +
                  bytes([0x23, 0x24, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x3F, 0x25, 0x26, 0x2F,
                         0x20, 0x3E, 0x3C, 0x22, 0x27, 0x2D, 0x2E, 0x2A, 0x21, 0x2C]))
MIXED_ALPHABET = (b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvw" +
                  bytes([0x79, 0x7A, 0x0F, 0x2E, 0x20]))


def check_texts():
    for lang in range(23):
        for role in range(ROLES):
            b = role_bytes(lang, role)
            if lang in CHINESE or lang == 17:
                assert len(b) <= ideo_max(role) or (lang == 17 and role == 13), (lang, role)
                continue
            if lang == 19:
                continue
            assert 0 < len(b) <= latin_max(role), (lang, role, b, len(b))
            alpha = {20: SMALL_ALPHABET, 21: MIXED_ALPHABET, 22: MIXED_ALPHABET}.get(
                lang, STD_ALPHABET)
            for x in b:
                assert x in alpha, (lang, role, b, chr(x))


# ------------------------------------------------------------------------------------------
# Default availability: built-in prompt index of each prompt number, -1 where the pager's ROM
# has no text. The ROM of types other than 32 numbers its menu texts densely in prompt-number
# order; type 32's ROM keeps them at their own prompt numbers.
OTHER_AVAILABLE = list(range(0, 13)) + list(range(14, 18)) + list(range(20, 30))
T32_AVAILABLE = list(range(0, 9)) + [11, 12, 13, 14, 15, 16, 17] + list(range(36, 47))
NO_ROM_TEXTS = (15, 16, 17, 18, 19)  # ideographic languages, and Hebrew (English code)
# Menu texts some language ROMs lack (prompt numbers of the other types).
ROM_GAPS_OTHER = {8: (22,), 10: (22,), 12: (9, 10), 14: (9, 10, 22)}
ROM_GAPS_32 = {8: (38,), 10: (38,), 14: (38, 42, 43)}


def availability_other():
    rows = []
    for lang in range(23):
        row = [-1] * 46
        if lang not in NO_ROM_TEXTS:
            for i, p in enumerate(OTHER_AVAILABLE):
                if p not in ROM_GAPS_OTHER.get(lang, ()):
                    row[p] = i
        rows.append(row)
    return rows


def availability_32():
    rows = []
    for lang in range(23):
        row = [-1] * 47
        if lang <= 14:  # type 32 has no Cyrillic ROM
            for p in T32_AVAILABLE:
                if p not in ROM_GAPS_32.get(lang, ()):
                    row[p] = p
        rows.append(row)
    return rows


# ------------------------------------------------------------------------------------------
# Factory images.
US_ROW = [0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x20]


def pack_prompts(ptype, avail):
    """The packed prompt table of the English defaults (built-in records where the ROM has a
    text, the English text otherwise; types other than 32 leave out the source prompts)."""
    bits = []
    count = 47 if ptype == 32 else 46
    for n in range(count):
        role = ROLE_OF_32[n] if ptype == 32 else n
        if ptype != 32 and ROLE_SOURCE1 <= n < ROLE_SOURCE1 + 16:
            continue  # Show Source is off
        idx = avail[0][n]
        if idx >= 0:
            bits += [1] + [(idx >> (6 - i)) & 1 for i in range(7)]
        else:
            text = role_bytes(0, role).strip()
            bits += [0] + [(len(text) >> (4 - i)) & 1 for i in range(5)]
            for ch in text:
                code = STD_ALPHABET.index(ch)
                bits += [(code >> (5 - i)) & 1 for i in range(6)]
    while len(bits) % 8:
        bits.append(0)
    return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def factory_image(ptype):
    """The image of an unprogrammed pager of the type. The password fields (8..17, 83..92 and,
    except on type 32, 221..230) are left blank here: the program writes the factory passwords
    into them in its scrambled form."""
    img = bytearray(768)
    korean = ptype == 35
    img[0] = 0x00 if korean else 0x80          # OTA programming on only on the Korean model
    img[1] = ptype
    img[2:8] = b")&)ED0" if ptype == 36 else b")&)YC0"
    img[8:18] = b" " * 10
    img[18] = 0x00
    coding = 1 if korean else 0                # 1200 bit/s on the Korean model, else 512
    ic = 0 if korean else 2
    img[19] = 0x08 | coding                    # data not inverted (b3 set)
    img[20:23] = bytes([0x22, 0x19, 0xAA])
    img[23] = 0
    for k in range(4):
        img[24 + 3 * k:27 + 3 * k] = bytes([0x00, 0x00, 0xF0])
    # Receiver timing as the program writes it for the IC type and bit rate.
    variant_b = ptype == 33
    if ptype == 32:
        t44 = {(2, 0): (6, 7), (0, 1): (12, 9)}[(ic, coding)]
    elif variant_b:
        t44 = {(2, 0): (10, 3), (0, 1): (22, 11)}[(ic, coding)]
    else:
        t44 = {(2, 0): (12, 7), (0, 1): (24, 8)}[(ic, coding)]
    img[44], img[45] = t44
    img[46], img[48] = (10, 8) if ic == 2 else (0, 0)
    img[47] = 0x50
    img[49] = 0
    img[50] = 0
    img[51] = (2, 4, 6)[coding]
    img[55], img[56], img[57], img[58] = 0x10, 0x18, 0x10, 0x1E
    rest = 572 - img[44] - max(img[56], img[58])
    img[52], img[53] = rest >> 8, rest & 0xFF
    if ptype != 32:
        img[54] = ((3, 9, 18) if variant_b else (6, 12, 24))[coding]
        img[60] = (74, 29, 39)[coding]
    img[63] = 0
    if ptype != 32:
        img[64], img[65], img[66] = 0x04, 0x98, 0x70
    freq = 3275250 if korean else 1525800
    img[73:76] = bytes([freq >> 16, (freq >> 8) & 0xFF, freq & 0xFF])
    img[81] = img[82] = 0
    img[83:93] = b" " * 10
    img[93:103] = b"0000000000"
    img[103:113] = b"1234567890"
    img[113] = (17 << 2) if korean else 0
    img[114] = 0
    img[115] = 0
    img[116] = ic
    img[117] = 0x04                            # receiver mode index 2
    img[118] = 0x5F if ptype == 32 else 0xDF
    img[119] = 0xFF
    img[120] = 0x56 if korean else 0xD2
    img[121] = 0x6A if korean else 0x60
    img[122] = 0x70 if korean else 0x60
    img[123] = 0xB0                            # 32K memory, duplicate detection, retention
    img[124] = 0xE2
    img[125] = 0x7C if korean else 0x38
    img[126] = 15                              # reminder every 15 s
    img[127] = 225
    img[128] = 45 if korean else 0
    img[129] = 0
    img[130] = 4
    img[131] = 32
    img[132] = 50
    img[133] = 1
    img[134:150] = b"\xe9" * 16                # the default pleasing alert
    img[154:168] = bytes(US_ROW)
    if korean:
        img[168], img[169] = 0x0F, 0x0E
        img[186] = 3
    img[172] = 0x09 if ptype == 32 else 162
    img[173] = 0x0C
    if ptype != 32:
        img[201] = 10                          # half-and-half memory partition
    if ptype != 32:
        img[221:231] = b" " * 10
    if korean:
        img[236:254] = ks7(KOREAN_POWER_UP, 18)
        img[254:272] = ks7(KOREAN_STATUS, 18)
    else:
        avail = availability_32() if ptype == 32 else availability_other()
        stream = pack_prompts(ptype, avail)
        img[236:236 + len(stream)] = stream
    img[746:768] = b"9" * 22
    return bytes(img)


# ------------------------------------------------------------------------------------------
# Output.
HEADER = ("// Generated by model/tools/make_tables.py; edit the generator, not this file.\n"
          "// clang-format off\n")


def c_string(b):
    out = ['"']
    for x in b:
        if x == 0x22:
            out.append('\\"')
        elif x == 0x5C:
            out.append("\\\\")
        elif 0x20 <= x < 0x7F:
            out.append(chr(x))
        else:
            out.append("\\%03o" % x)
    out.append('"')
    return "".join(out)


def prompt_texts_inc():
    lines = [HEADER]
    lines.append("// kDefaultPromptTexts[language][role]: roles are the prompt numbers of the types"
                 " other than 32\n// (0..45), then type 32's prompts 42 and 43.\n")
    lines.append("const char* const kDefaultPromptTexts[kPromptLanguages][kPromptRoles] = {\n")
    for lang in range(23):
        lines.append("    // %d %s\n    {\n" % (lang, LANGUAGES[lang]))
        for role in range(ROLES):
            lines.append("        %s,\n" % c_string(role_bytes(lang, role)))
        lines.append("    },\n")
    lines.append("};\n\n")
    lines.append("// Type 35's two prompts, KS X 1001 code pairs (high bit cleared), \"!!\" padded.\n")
    lines.append("const char kKoreanPowerUpText[] = %s;\n" % c_string(ks7(KOREAN_POWER_UP, 18)))
    lines.append("const char kKoreanStatusText[] = %s;\n" % c_string(ks7(KOREAN_STATUS, 18)))
    return "".join(lines)


def availability_inc():
    lines = [HEADER]
    for name, rows, n in (("DefaultAvailabilityTable", availability_other(), 46),
                          ("DefaultAvailabilityTable32", availability_32(), 47)):
        lines.append("const int16_t %s[kPromptLanguages][%s] = {\n" %
                     (name, "kPromptCountOther" if n == 46 else "kPromptCount32"))
        for lang, row in enumerate(rows):
            lines.append("    // %d %s\n" % (lang, LANGUAGES[lang]))
            for i in range(0, n, 16):
                lines.append("    " + ("{" if i == 0 else " ") +
                             ", ".join("%d" % v for v in row[i:i + 16]) +
                             ("}," if i + 16 >= n else ",") + "\n")
        lines.append("};\n\n")
    return "".join(lines)


def factory_inc():
    lines = [HEADER]
    lines.append("// Images of unprogrammed pagers, one for each row of the pager model table that"
                 " names it; the\n// password fields are filled in by FactoryImageFor.\n")
    for ptype in (32, 33, 34, 35, 36):
        img = factory_image(ptype)
        lines.append("constexpr uint8_t kFactoryImage%d[kImageBytes] = {\n" % ptype)
        for i in range(0, 768, 16):
            lines.append("    " + ", ".join("0x%02X" % x for x in img[i:i + 16]) +
                         ",  // %d\n" % i)
        lines.append("};\n")
    return "".join(lines)


def main():
    check_texts()
    outputs = {
        os.path.join(MODEL, "default_prompt_texts.inc"): prompt_texts_inc(),
        os.path.join(MODEL, "availability_tables.inc"): availability_inc(),
        os.path.join(MODEL, "factory_image_bytes.inc"): factory_inc(),
    }
    check = "--check" in sys.argv
    stale = False
    for path, text in outputs.items():
        if check:
            with open(path, encoding="ascii") as f:
                if f.read() != text:
                    print("out of date:", path)
                    stale = True
        else:
            with open(path, "w", encoding="ascii") as f:
                f.write(text)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
