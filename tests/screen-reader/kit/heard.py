# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""What a student hears, not only what Orca says: the text the synthesizer
is given, once speech-dispatcher has put its symbols into words ("−1,5"
becomes "menos 1,5" or stays "1,5", "V/V" may lose its bar), with Debian's
own rules for that (its speechd.conf's symbol files, in the voice's
language). Orca's log has the text before them.

hear_into(path), called before Orca.start(), gives the session's silent
synthesizer those rules and has it write each text it is given to path, a
line each, instead of saying nothing."""

from kit import orca

# Debian's speechd.conf: the symbols put into words by the server, for
# every punctuation level, from these files of the voice's language.
SYMBOLS = ('SymbolsPreproc "char"\n' + "".join('SymbolsPreprocFile "%s"\n' % name for name in (
    "gender-neutral.dic", "font-variants.dic", "symbols.dic", "emojis.dic", "orca.dic", "orca-chars.dic")))


def hear_into(path):
    silence = orca.silence_speech_dispatcher

    def writing_down(home):
        silence(home)
        folder = home + "/.config/speech-dispatcher"
        with open(folder + "/speechd.conf", "a") as f:
            f.write(SYMBOLS)
        with open(folder + "/modules/silent.conf") as f:
            module = f.read()
        # (The generic module puts the text, its quotes escaped, where
        # $DATA is.)
        module = module.replace('GenericExecuteSynth "true"', 'GenericExecuteSynth "echo \\\'$DATA\\\' >> %s"' % path)
        with open(folder + "/modules/silent.conf", "w") as f:
            f.write(module)

    orca.silence_speech_dispatcher = writing_down
